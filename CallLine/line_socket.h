// The control's TCP socket: a POSIX socket watched by QSocketNotifiers, so
// that a reset by the peer (error 10054) is told apart from an orderly close.
// It behaves as far as the control needs like the socket control it stands
// in for: Close, remote host and port, Connect, local port, Listen, Accept of
// a request, and the events Connect, ConnectionRequest, Close and Error with
// Winsock error numbers. It sends nothing; whatever arrives is read and
// dropped. IPv4 only, as the server address is one.
//
// Events are delivered from the event loop, never from inside the call that
// caused them, so a handler may close, connect or listen again at once.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <functional>
#include <memory>

namespace tarvisol {

// Winsock numbers of the errors the control tells apart.
inline constexpr int kWsaConnReset = 10054;
inline constexpr int kWsaConnRefused = 10061;

class LineSocket : public QObject {
    Q_OBJECT
public:
    enum State {
        Closed,
        Listening,
        Connecting,
        Connected,
        PeerClosed,  // the peer closed; Close has been raised
        Failed,      // an error was raised; the socket waits for close()
    };

    explicit LineSocket(QObject* parent = nullptr);
    ~LineSocket() override;

    State state() const { return state_; }

    void setRemoteHost(const QString& host) { remoteHost_ = host; }
    QString remoteHost() const { return remoteHost_; }
    void setRemotePort(int port) { remotePort_ = port; }
    int remotePort() const { return remotePort_; }
    void setLocalPort(int port) { localPort_ = port; }
    int localPort() const { return localPort_; }

    // Closes the link or stops listening; a connect under way is dropped
    // with it, and no event of it comes any more.
    void close();
    // Connects to the remote host and port; the outcome comes as Connect or
    // Error. False, with the reason, when it cannot start (no address).
    bool connectToRemote(QString* error);
    // Listens on the local port, on every IPv4 address. False, with the
    // reason and the Winsock number, when the port cannot be had.
    bool listen(QString* error, int* number = nullptr);
    // Takes over the connection of a ConnectionRequest (the socket must be
    // closed first) or refuses it. A request neither accepted nor refused by
    // the handler is refused when the handler returns.
    void accept(int requestId);
    void refuse(int requestId);
    // Drops the link with a reset, as a peer that crashed would.
    void abort();

    // The Winsock number for a POSIX errno value (10000 + errno for those
    // the control does not tell apart).
    static int winsockError(int errnoValue);

    std::function<void()> onConnect;
    std::function<void(int requestId, const QHostAddress& peer, const QHostAddress& local)>
        onConnectionRequest;
    std::function<void()> onClose;
    std::function<void(int number, const QString& description)> onError;

private:
    void watch(int fd, bool read, bool write);
    void unwatch();
    void readyRead();
    void readyWrite();
    void listenerReady();
    void fail(int err);
    void raiseLater(std::function<void()> raise);

    State state_ = Closed;
    int fd_ = -1;
    int pendingRequest_ = -1;  // the request whose ConnectionRequest is being raised
    quint64 generation_ = 0;   // bumped by close(): events of an older socket are dropped
    std::unique_ptr<QSocketNotifier> readNotifier_;
    std::unique_ptr<QSocketNotifier> writeNotifier_;
    QString remoteHost_;
    int remotePort_ = 0;
    int localPort_ = 0;
};

}  // namespace tarvisol
