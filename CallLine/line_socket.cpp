/*
 * Implements the call line's TCP socket with raw POSIX calls watched by QSocketNotifiers.
 * connectToRemote and listen open a non-blocking descriptor and watch it. The notifier callbacks
 * readyWrite, readyRead and listenerReady then advance state_ and call the on* handlers.
 * winsockError maps errno values to Winsock numbers, and errnoText gives their wording. close()
 * bumps generation_ so that results queued by raiseLater for an older socket are dropped, and
 * pendingRequest_ holds an incoming request only while onConnectionRequest runs.
 */
#include "CallLine/line_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTimer>
#include <cerrno>
#include <cstring>

namespace tarvisol {

namespace {

QHostAddress addressOf(const sockaddr_in& a) {
    return QHostAddress(ntohl(a.sin_addr.s_addr));
}

// Fixed wording for the errors a host or a technician acts on, whatever the
// system's language; the system's text for the rest.
QString errnoText(int err) {
    switch (err) {
        case ECONNRESET:
            return QStringLiteral("connection reset by the peer");
        case ECONNREFUSED:
            return QStringLiteral("connection refused");
        case EADDRINUSE:
            return QStringLiteral("address already in use");
        case EACCES:
            return QStringLiteral("permission denied");
        default:
            return QString::fromLocal8Bit(std::strerror(err));
    }
}

}  // namespace

LineSocket::LineSocket(QObject* parent) : QObject(parent) {}

LineSocket::~LineSocket() {
    close();
}

// Unlisted values are offset, not translated: an errno of 32 becomes 10032.
int LineSocket::winsockError(int e) {
    switch (e) {
        case ECONNRESET:
            return kWsaConnReset;
        case ECONNREFUSED:
            return kWsaConnRefused;
        case ETIMEDOUT:
            return 10060;
        case EHOSTUNREACH:
            return 10065;
        case ENETUNREACH:
            return 10051;
        case ENETDOWN:
            return 10050;
        case ECONNABORTED:
            return 10053;
        case EADDRINUSE:
            return 10048;
        case EADDRNOTAVAIL:
            return 10049;
        case EACCES:
            return 10013;
        default:
            return 10000 + e;
    }
}

// Replaces both notifiers at once. The read notifier serves the listener and the connected link
// alike, and state_ decides which handler runs.
void LineSocket::watch(int fd, bool read, bool write) {
    unwatch();
    if (read) {
        readNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(readNotifier_.get(), &QSocketNotifier::activated, this, [this] {
            if (state_ == Listening)
                listenerReady();
            else
                readyRead();
        });
    }
    if (write) {
        writeNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
        connect(writeNotifier_.get(), &QSocketNotifier::activated, this, &LineSocket::readyWrite);
    }
}

void LineSocket::unwatch() {
    // A notifier may be the sender of the signal being handled: disable it
    // now and let the event loop delete it.
    for (auto* n : {&readNotifier_, &writeNotifier_}) {
        if (!*n) continue;
        (*n)->setEnabled(false);
        (*n).release()->deleteLater();
    }
}

// The generation bump makes every raiseLater still queued for this socket a no-op.
void LineSocket::close() {
    ++generation_;
    unwatch();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    state_ = Closed;
}

// Deferring through a zero timer keeps handlers out of the call that caused the event. The
// captured generation drops the event if close() ran in between.
void LineSocket::raiseLater(std::function<void()> raise) {
    const quint64 g = generation_;
    QTimer::singleShot(0, this, [this, g, raise = std::move(raise)] {
        if (g == generation_) raise();
    });
}

// Returns true whenever a socket was created, even if connect failed at once; that failure arrives
// later as onError.
bool LineSocket::connectToRemote(QString* error) {
    close();
    sockaddr_in to{};
    to.sin_family = AF_INET;
    // inet_pton only takes dotted IPv4 text, so a host name is rejected here rather than resolved.
    if (::inet_pton(AF_INET, remoteHost_.toLatin1().constData(), &to.sin_addr) != 1 ||
        remotePort_ <= 0 || remotePort_ > 65535) {
        if (error)
            *error = QStringLiteral("\"%1\" port %2 is not an IPv4 address and port")
                         .arg(remoteHost_)
                         .arg(remotePort_);
        return false;
    }
    to.sin_port = htons(quint16(remotePort_));
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        if (error) *error = QStringLiteral("no socket: %1").arg(errnoText(errno));
        return false;
    }
    state_ = Connecting;
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
        // Done at once (loopback may do that): raise Connect from the loop.
        watch(fd_, true, false);
        state_ = Connected;
        raiseLater([this] {
            if (onConnect) onConnect();
        });
        return true;
    }
    const int err = errno;
    // A non-blocking connect still under way ends when the socket becomes writable, which is where
    // readyWrite picks it up.
    if (err == EINPROGRESS) {
        watch(fd_, false, true);
        return true;
    }
    state_ = Failed;
    raiseLater([this, err] {
        if (onError) onError(winsockError(err), errnoText(err));
    });
    return true;
}

void LineSocket::readyWrite() {
    if (state_ != Connecting) return;
    int err = 0;
    socklen_t len = sizeof err;
    // SO_ERROR holds the outcome of the non-blocking connect; 0 means connected. ECONNREFUSED, for
    // example, becomes onError(10061).
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err == EINPROGRESS) return;
    if (err != 0) {
        fail(err);
        return;
    }
    state_ = Connected;
    watch(fd_, true, false);
    if (onConnect) onConnect();
}

void LineSocket::readyRead() {
    if (state_ != Connected) return;
    // Sixteen reads of 4096 bytes cap one wake-up at 64 KiB of discarded data.
    char buf[4096];
    // The link carries nothing for us: drain a bounded amount per wake-up.
    for (int i = 0; i < 16; ++i) {
        const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) continue;
        // recv returning 0 is the peer's orderly close. A reset instead fails with ECONNRESET and
        // reaches onError as 10054, which is how the two are told apart.
        if (n == 0) {
            unwatch();
            state_ = PeerClosed;
            if (onClose) onClose();
            return;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return;
        fail(errno);
        return;
    }
}

// Called from notifier handlers, which already run from the event loop, so it raises onError
// directly.
void LineSocket::fail(int err) {
    unwatch();
    state_ = Failed;
    if (onError) onError(winsockError(err), errnoText(err));
}

bool LineSocket::listen(QString* error, int* number) {
    close();
    // Undoes a half-made listener and reports both the text and the Winsock number; EINVAL for a
    // bad port gives 10022.
    auto refuse = [&](int err, const QString& what) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        state_ = Closed;
        if (error) *error = what;
        if (number) *number = winsockError(err);
        return false;
    };
    if (localPort_ <= 0 || localPort_ > 65535)
        return refuse(EINVAL, QStringLiteral("%1 is not a port number").arg(localPort_));
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return refuse(errno, QStringLiteral("no socket: %1").arg(errnoText(errno)));
    const int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_ANY);
    at.sin_port = htons(quint16(localPort_));
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 ||
        ::listen(fd_, 4) != 0) {
        const int err = errno;
        QString why =
            QStringLiteral("port %1 cannot be listened on: %2").arg(localPort_).arg(errnoText(err));
        // Only a privileged-port failure gets the hint to change callline/port.
        if (err == EACCES && localPort_ < 1024)
            why += QStringLiteral(
                " (ports below 1024 need privileges; choose another with callline/port)");
        return refuse(err, why);
    }
    state_ = Listening;
    watch(fd_, true, false);
    return true;
}

void LineSocket::listenerReady() {
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    const int request =
        ::accept4(fd_, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (request < 0) return;  // gone again before we took it, or out of descriptors
    sockaddr_in local{};
    len = sizeof local;
    ::getsockname(request, reinterpret_cast<sockaddr*>(&local), &len);
    // Set before the handler runs so that accept or refuse called from inside it recognises the
    // request.
    pendingRequest_ = request;
    if (onConnectionRequest) onConnectionRequest(request, addressOf(peer), addressOf(local));
    // Neither accepted nor refused by the handler: refuse it.
    if (pendingRequest_ == request) ::close(request);
    pendingRequest_ = -1;
}

// Only the request currently being raised can be taken. close() then shuts the listener, so this
// socket stops listening and becomes the accepted link.
void LineSocket::accept(int requestId) {
    if (requestId < 0 || requestId != pendingRequest_) return;
    pendingRequest_ = -1;
    close();
    fd_ = requestId;
    state_ = Connected;
    watch(fd_, true, false);
}

void LineSocket::refuse(int requestId) {
    if (requestId < 0 || requestId != pendingRequest_) return;
    pendingRequest_ = -1;
    ::close(requestId);
}

void LineSocket::abort() {
    if (fd_ >= 0 && (state_ == Connected || state_ == PeerClosed)) {
        // A zero linger makes the following close send a reset, which the peer sees as error 10054
        // instead of an orderly close.
        const linger hard{1, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    }
    close();
}

}  // namespace tarvisol
