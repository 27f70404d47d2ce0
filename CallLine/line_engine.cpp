#include "CallLine/line_engine.h"

#include <QPointer>
#include <algorithm>
#include <climits>

#include "CallLine/line_settings.h"
#include "CallLine/line_status.h"
#include "platform/clock.h"
#include "platform/dial_string.h"
#include "platform/entry_name.h"
#include "platform/one_line.h"
#include "platform/stop_begun.h"

namespace tarvisol {

namespace {
// A tick as long as a timer can hold, whatever the time scale.
int tickMs() {
    return int(std::clamp<qint64>(platform::scaledMs(kTickSeconds), 1, INT_MAX));
}
}  // namespace

LineEngine::LineEngine(QObject* parent) : QObject(parent) {
    CallLine.setInterval(tickMs());
    WaitLin.setInterval(tickMs());
    retry_.setSingleShot(true);
    connect(&CallLine, &QTimer::timeout, this, &LineEngine::CallLine_Timer);
    connect(&WaitLin, &QTimer::timeout, this, &LineEngine::WaitLin_Timer);
    connect(&retry_, &QTimer::timeout, this, [this] { connectLink(); });
    Winsock1.onConnect = [this] { Winsock1_Connect(); };
    Winsock1.onConnectionRequest = [this](int id, const QHostAddress& peer,
                                          const QHostAddress& local) {
        Winsock1_ConnectionRequest(id, peer, local);
    };
    Winsock1.onClose = [this] { Winsock1_Close(); };
    Winsock1.onError = [this](int n, const QString& d) { Winsock1_Error(n, d); };
}

// The timers, the retry and the socket end with the control; no dial-up
// connection is hung up.
LineEngine::~LineEngine() = default;

void LineEngine::setTelpheName(const QString& v) {
    props_.TelpheName = v;
    if (propertyChanged) propertyChanged("TelpheName");
}

void LineEngine::setLineName(const QString& v) {
    props_.LineName = v;
    if (propertyChanged) propertyChanged("LineName");
}

DialUpBackend& LineEngine::backend() {
    if (!backend_) backend_ = makeDialUpBackend(readLineSettings().dialup, nullptr);
    return *backend_;
}

void LineEngine::raise(const std::function<void()>& event) {
    if (event) event();
}

void LineEngine::cannotStart(QTimer& tick, qint16& step, const QString& why) {
    // A program that is not there will not be there at the next try either:
    // starting it again every other tick would only hide the failure, so the
    // host hears it once and may call again.
    step = 0;
    tick.stop();
    lastError_ = why.isEmpty() ? QStringLiteral("拨号或拨入的程序无法启动") : why;
    raise(raiseLineErr);
}

// ---- caller

QVariant LineEngine::CallLin() {
    retry_.stop();
    lastError_.clear();
    AnswerMode = false;
    if (props_.TelpheName.isEmpty() && !IsRasConnected(backend())) {
        QPointer<LineEngine> alive(this);
        if (showPrompt) showPrompt();
        if (!alive) return {};  // the host ended the control meanwhile
        // A prompt the station's stop ended gave no number, whatever an
        // earlier prompt left in EnteredNumber: nothing is dialled.
        if (platform::stopBegun()) return {};
        setTelpheName(EnteredNumber());
        if (props_.TelpheName.isEmpty()) {
            lastError_ = QStringLiteral("没有要拨的号码");
            return {};
        }
    }
    // The name and the number reach the dialer as arguments: refuse anything
    // that is not a plain entry name or a dial string before starting.
    QChar bad;
    if (!platform::isPlainEntryName(props_.LineName)) {
        lastError_ =
            QStringLiteral("“%1”不是拨号连接名").arg(platform::escapedControls(props_.LineName));
        return {};
    }
    if (!platform::checkDialString(props_.TelpheName, &bad)) {
        lastError_ = QStringLiteral("号码中的“%1”不能拨出").arg(platform::escapedControls(bad));
        return {};
    }
    CallLine.start(tickMs());
    return {};
}

void LineEngine::CallLine_Timer() {
    if (IsRasConnected(backend())) {
        CallStep = 0;
        CallLine.stop();
        closeLink();
        const LineSettings s = readLineSettings();
        Winsock1.setRemoteHost(s.ServerAddress);
        Winsock1.setRemotePort(s.port);
        if (!connectLink()) --CallStep;  // the error path; the timer has stopped
        return;
    }
    bool ok = true;
    switch (CallStep) {
        case 0: {
            ok = platform::isPlainEntryName(props_.LineName) &&
                 platform::checkDialString(props_.TelpheName);
            if (!ok) {
                lastError_ = QStringLiteral("拨号连接名或号码不能使用");
                break;
            }
            QString why;
            if (!backend().startDialer(props_.LineName, props_.TelpheName, &why)) {
                cannotStart(CallLine, CallStep, why);
                return;
            }
            break;
        }
        case 1:
            ok = backend().dialerRunning();
            break;
        case 2:
            ok = backend().dialerRunning();
            if (ok) --CallStep;
            break;
        default:
            break;
    }
    if (!ok) {
        if (--CallStep == 0) {
            CallLine.stop();
            // The dialer ended and no connection came up: the caller has stopped.
            lastError_ = QStringLiteral("拨号程序结束了，拨号连接没有建立");
        }
        return;
    }
    ++CallStep;
}

// ---- answerer

QVariant LineEngine::WaitLine() {
    retry_.stop();
    lastError_.clear();
    AnswerMode = true;
    WaitLin.start(tickMs());
    return {};
}

void LineEngine::WaitLin_Timer() {
    if (DialUpServerEnabled(backend())) {
        WaitStep = 0;
        WaitLin.stop();
        closeLink();
        Winsock1.setLocalPort(readLineSettings().port);
        listenLink();
        return;
    }
    bool ok = true;
    switch (WaitStep) {
        case 0: {
            QString why;
            if (!backend().startDialInServer(&why)) {
                cannotStart(WaitLin, WaitStep, why);
                return;
            }
            break;
        }
        case 1:
        case 2:
            ok = backend().dialInServerRunning();
            break;
        case 3:
            WaitStep = 0;
            break;
        default:
            break;
    }
    if (!ok) {
        if (WaitStep != 0) --WaitStep;
        return;
    }
    ++WaitStep;
}

// ---- ClosLJ

QVariant LineEngine::ClosLJ() {
    // Told to a host that asks, never as an event.
    lastError_ = hangUpAll(backend()).join(QStringLiteral("；"));
    return {};
}

// ---- the link

void LineEngine::closeLink() {
    retry_.stop();
    Winsock1.close();
}

bool LineEngine::connectLink() {
    ++connectAttempts_;
    QString why;
    if (Winsock1.connectToRemote(&why)) return true;
    lastError_ = why;
    return false;
}

void LineEngine::listenLink() {
    acceptRule_ = parseAcceptFrom(readLineSettings().acceptFrom);
    QString why;
    if (Winsock1.listen(&why)) return;
    // A port that cannot be had is the line being down, as a reset is.
    lastError_ = why;
    raise(raiseLineErr);
}

void LineEngine::Winsock1_Connect() {
    linkUpAtMs_ = platform::monotonicMs();
    raise(raiseLineOk);
}

void LineEngine::Winsock1_ConnectionRequest(int requestID, const QHostAddress& peer,
                                            const QHostAddress& local) {
    if (!acceptsPeer(acceptRule_, peer, arrivalPathOf(local))) {
        Winsock1.refuse(requestID);  // the listener goes on
        return;
    }
    Winsock1.close();
    Winsock1.accept(requestID);
    raise(raiseLineOk);
}

void LineEngine::Winsock1_Close() {
    Winsock1.close();
    if (AnswerMode) {
        listenLink();
        return;
    }
    // An answerer that refuses us closes as soon as the link is up;
    // connecting again at once would be a busy loop of LineOk.
    const bool refused = linkUpAtMs_ >= 0 && platform::monotonicMs() - linkUpAtMs_ <
                                                 platform::scaledMs(kRefusedLinkSeconds);
    linkUpAtMs_ = -1;
    if (refused)
        retry_.start(tickMs());
    else
        connectLink();
}

void LineEngine::Winsock1_Error(int number, const QString& description) {
    if (number == kWsaConnReset) {
        Winsock1.close();
        lastError_ = description;
        raise(raiseLineErr);
    } else if (number == kWsaConnRefused) {
        // Tried again after one tick, not at once: nobody listening must not
        // turn into a busy loop.
        Winsock1.close();
        retry_.start(tickMs());
        lastError_ = QStringLiteral("服务器 %1 端口 %2 拒绝连接")
                         .arg(Winsock1.remoteHost())
                         .arg(Winsock1.remotePort());
    } else if (!AnswerMode) {
        // Nothing more comes of it; a host that asks hears why.
        lastError_ = QStringLiteral("连接服务器 %1 端口 %2 失败：%3")
                         .arg(Winsock1.remoteHost())
                         .arg(Winsock1.remotePort())
                         .arg(description);
    }
}

}  // namespace tarvisol
