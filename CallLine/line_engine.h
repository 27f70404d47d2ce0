// The control's working half, free of widgets: the caller (CallLin and the
// CallLine tick), the answerer (WaitLine and the WaitLin tick), ClosLJ, and
// the events of the socket Winsock1. Both ticks and the connect retry run on
// the host's event loop through the platform clock's time scale.
//
// Caller steps (CallStep), one per tick while no dial-up connection is up:
//   0  start the dialer of LineName with TelpheName
//   1  the dialer still runs (the number is being dialled)
//   2  the dialer still runs; the step stays at 2 while it does
// Answerer steps (WaitStep), one per tick while the dial-up server is off:
//   0  start the dial-in server
//   1, 2  it still runs
//   3  back to 0 (the steps run 0, 1, 2, 3, 1, 2, 3 …)
// A step that fails takes its tick's error path; a dialer or dial-in server
// that cannot be started at all (its program is not there) stops the tick
// and raises LineErr with the reason instead. Once the line is up the
// caller connects to ServerAddress; once the server is on the answerer
// listens. The link carries no data: LineOk says it is up, LineErr that it
// was reset, that the answerer could not listen, or that the dial-up
// program could not be started.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <memory>

#include "CallLine/accept_rule.h"
#include "CallLine/dialup/dialup_backend.h"
#include "CallLine/line_socket.h"
#include "CallLine/properties.h"

namespace tarvisol {

// Interval of both ticks, and the pause before a refused connect is tried again.
inline constexpr double kTickSeconds = 2.0;
// A link the answerer closes sooner than this after it came up was refused
// (an address it does not accept): it is tried again after a tick, as a
// refused connect is, not at once.
inline constexpr double kRefusedLinkSeconds = kTickSeconds;

class LineEngine : public QObject {
    Q_OBJECT
public:
    explicit LineEngine(QObject* parent = nullptr);
    ~LineEngine() override;

    // The control's events, its notification of property changes, and the
    // phone prompt (shows Form1 modally; it leaves its number in EnteredNumber).
    std::function<void()> raiseLineOk;
    std::function<void()> raiseLineErr;
    std::function<void(const char*)> propertyChanged;
    std::function<void()> showPrompt;

    Properties& props() { return props_; }
    const Properties& props() const { return props_; }
    void setTelpheName(const QString& v);
    void setLineName(const QString& v);

    // Methods of the control; each returns an empty value.
    QVariant CallLin();
    QVariant WaitLine();
    QVariant ClosLJ();

    // The dial-up backend: the one callline/dialup names, made at first use,
    // unless one was set.
    DialUpBackend& backend();
    void setBackend(std::unique_ptr<DialUpBackend> b) { backend_ = std::move(b); }

    // The timers' ticks (public so tests can step them).
    void CallLine_Timer();
    void WaitLin_Timer();

    // Introspection for hosts, tools and tests.
    bool answerMode() const { return AnswerMode; }
    qint16 callStep() const { return CallStep; }
    qint16 waitStep() const { return WaitStep; }
    bool callTimerActive() const { return CallLine.isActive(); }
    bool waitTimerActive() const { return WaitLin.isActive(); }
    bool retryPending() const { return retry_.isActive(); }
    LineSocket& socket() { return Winsock1; }
    // Why the last thing that failed failed: in the keeper's words where the
    // control itself refuses (a name or number, a dialer or dial-in server
    // that did not start, a dialer that ended with no connection up, a
    // connect the server refused, a connection ClosLJ left up); a port that
    // could not be listened on. ClosLJ sets it anew: "" when it left no
    // connection up.
    QString lastError() const { return lastError_; }
    // Connects started since the control was made (first ones and retries).
    int connectAttempts() const { return connectAttempts_; }

private:
    void Winsock1_Connect();
    void Winsock1_ConnectionRequest(int requestID, const QHostAddress& peer,
                                    const QHostAddress& local);
    void Winsock1_Close();
    void Winsock1_Error(int number, const QString& description);

    void closeLink();
    bool connectLink();
    void listenLink();
    void raise(const std::function<void()>& event);
    // Step 0's program could not be started: `tick` stops at step 0 and the
    // host hears why through LineErr.
    void cannotStart(QTimer& tick, qint16& step, const QString& why);

    Properties props_;
    bool AnswerMode = false;  // answerer (listen again) or caller (connect again)
    qint16 CallStep = 0;
    qint16 WaitStep = 0;
    QTimer CallLine;  // the caller's tick
    QTimer WaitLin;   // the answerer's tick
    QTimer retry_;    // the next connect after a refused one
    LineSocket Winsock1;
    AcceptRule acceptRule_;  // read from the settings at each listen
    std::unique_ptr<DialUpBackend> backend_;
    QString lastError_;
    int connectAttempts_ = 0;
    qint64 linkUpAtMs_ = -1;  // monotonic time of the caller's last Connect
};

}  // namespace tarvisol
