#include "zeda/protocol.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QPointer>

#include "platform/clock.h"
#include "platform/settings.h"

namespace zeda {

namespace {

bool isCommandState(CommState s) {
    switch (s) {
        case csQueryHead:
        case csQueryFjHead:
        case csGetHead:
        case csInitHead:
        case csInitCheckHead:
        case csCheckComm:
        case csCheckMainHead:
        case csCheckSubHead:
            return true;
        default:
            return false;
    }
}

// States that wait for the ACK of a command byte.
bool isAckState(CommState s) {
    return isCommandState(s) && s != csCheckComm;
}

std::uint8_t commandByte(CommState s) {
    switch (s) {
        case csInitHead:
        case csInitCheckHead:
            return frames::kCmdInit;
        case csCheckComm:
            return frames::kCmdLoopBack;
        case csCheckMainHead:
            return frames::kCmdCheckMain;
        case csCheckSubHead:
            return frames::kCmdCheckSub;
        default:
            return frames::kCmdQuery;
    }
}

int timerMs(qint64 ms) {
    return static_cast<int>(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max()));
}

int scaledInterval(double seconds) {
    return timerMs(platform::scaledMs(seconds));
}

}  // namespace

Protocol::Protocol(QObject* parent) : QObject(parent), link_(this), trace_(this) {
    for (QTimer* t : {&waitTimeOut_, &waitInterval_, &waitAnswer_}) {
        t->setParent(this);
        t->setTimerType(Qt::PreciseTimer);
    }
    connect(&waitTimeOut_, &QTimer::timeout, this, &Protocol::onWaitTimeOut);
    connect(&waitInterval_, &QTimer::timeout, this, &Protocol::onWaitInterval);
    connect(&waitAnswer_, &QTimer::timeout, this, &Protocol::onWaitAnswer);
    link_.onArrival = [this] { return onArrival(); };
    link_.onReply = [this](const QByteArray& b) { onReply(b); };
    link_.onOverrun = [this](const QByteArray& b) { onOverrun(b); };
    link_.onLost = [this] { onPortLost(); };
}

Protocol::~Protocol() {
    ++generation_;  // paused code of this instance must not go on
    raiseEvent = nullptr;
    link_.onArrival = nullptr;
    link_.onReply = nullptr;
    link_.onOverrun = nullptr;
    link_.onLost = nullptr;
    trace_.flush();
}

// ---- properties -----------------------------------------------------------

void Protocol::setComPort(qint16 n) {
    // Setting the number closes an open port under a running exchange, which
    // then runs into its time-out; the next exchange opens the new port.
    if (link_.isOpen()) link_.close();
    if (n < 1 || n > kMaxPortNumber) {
        raiseThen(cePortBusy, generation_);
        return;
    }
    props_.ComPort = n;
    if (propertyChanged) propertyChanged("ComPort");
}

void Protocol::setWorkFJ(quint8 unit) {
    props_.WorkFJ = unit;
    if (propertyChanged) propertyChanged("WorkFJ");
}

void Protocol::setAppPath(const QString& path) {
    props_.AppPath = path;
    trace_.setFolder(path);
}

// ---- link layer -----------------------------------------------------------

quint64 Protocol::beginExchange() {
    // A new exchange ends the running one: its timers, its half-read reply and
    // whatever waits in a pause.
    ++generation_;
    waitTimeOut_.stop();
    waitInterval_.stop();
    waitAnswer_.stop();
    if (link_.isOpen()) link_.discardBuffers();
    // The old exchange's state goes too: a new one that fails to start (a port
    // that cannot be opened, a FenJiNo that is not a list) must not leave a
    // late reply to revive the old one.
    curState_ = csNone;
    link_.setReceiveThreshold(false);
    holdInput_ = false;
    roundOver_ = false;
    initAcked_ = false;
    ranOn_ = 0;
    return generation_;
}

bool Protocol::OpenPort() {
    if (link_.isOpen()) return true;
    const QString device = platform::Settings::instance().portDevice(props_.ComPort);
    switch (link_.open(device, &portError_)) {
        case Link::Opened::Yes:
            break;
        case Link::Opened::InUse:
            raiseThen(cePortBusy, generation_);
            return false;
        case Link::Opened::Failed:
            raiseThen(cePortError, generation_);
            return false;
    }
    link_.discardBuffers();
    trace_.start();
    return true;
}

void Protocol::ClosePort() {
    ++generation_;
    waitAnswer_.stop();
    waitTimeOut_.stop();
    waitInterval_.stop();
    link_.discardBuffers();
    link_.setReceiveThreshold(false);
    link_.close();
    curState_ = csNone;
    holdInput_ = false;
    initAcked_ = false;
}

void Protocol::SendBytes(const QByteArray& bytes) {
    if (!link_.isOpen()) return;
    lastWriteMs_ = platform::monotonicMs();
    ++activity_;
    link_.write(bytes);
    trace_.logSent(bytes);
}

// Runs `next` after `ms`, unless the exchange `g` has been ended meanwhile.
// A timer, not a wait: nothing of the exchange stays on the stack.
void Protocol::after(qint64 ms, quint64 g, Step next) {
    QTimer::singleShot(timerMs(ms), Qt::PreciseTimer, this, [this, g, next = std::move(next)] {
        if (g == generation_) next();
    });
}

// A pause of the protocol, as long as WaitSeconds(seconds) would wait.
void Protocol::pauseThen(double seconds, quint64 g, Step next) {
    const double s = std::clamp(seconds, -32768.0, 32767.0);
    after(common::waitMs(static_cast<std::int16_t>(s)), g, std::move(next));
}

// Raises `event`; the exchange `g` then goes on with `next`: at once, or, when
// the host's handler asked to wait, once its waits and their steps are over.
void Protocol::raiseThen(int event, quint64 g, Step next) {
    std::vector<HostWait> waits;
    std::vector<HostWait>* outer = std::exchange(hostWaits_, &waits);
    if (raiseEvent) raiseEvent(event);
    hostWaits_ = outer;
    goOn(std::move(waits), g, std::move(next));
}

void Protocol::goOn(std::vector<HostWait> waits, quint64 g, Step next) {
    if (waits.empty()) {
        if (next && g == generation_) next();
        return;
    }
    HostWait first = std::move(waits.front());
    waits.erase(waits.begin());
    QTimer::singleShot(timerMs(first.ms), Qt::PreciseTimer, this,
                       [this, step = std::move(first.step), waits = std::move(waits), g,
                        next = std::move(next)]() mutable {
                           // The host's step may end the control's host; the
                           // exchange goes on only while the control lives.
                           QPointer<Protocol> alive(this);
                           if (step) step();
                           if (alive) goOn(std::move(waits), g, std::move(next));
                       });
}

void Protocol::waitThen(std::int16_t seconds, Step step) {
    const qint64 ms = common::waitMs(seconds);
    if (hostWaits_) {
        hostWaits_->push_back({ms, std::move(step)});
        return;
    }
    goOn({{ms, std::move(step)}}, generation_, {});
}

void Protocol::armTimeOut(const double (&seconds)[2]) {
    const int ms = scaledInterval(seconds[props_.Wireless ? 1 : 0]);
    waitTimeOut_.setSingleShot(true);
    waitTimeOut_.start(ms);
    lastArming_ = {curState_, ms, platform::monotonicMs() - lastWriteMs_};
}

// The pause before a command byte: nothing sent awaits an answer, so input
// is only traced. The byte goes out when it is over, chosen by the state as
// it is then; `then` follows the byte.
void Protocol::SendCommand(quint64 g, Step then) {
    if (!isCommandState(curState_)) {
        if (then) then();
        return;
    }
    holdInput_ = true;
    pauseThen(times::kCommandPause, g, [this, then = std::move(then)] {
        holdInput_ = false;
        const std::uint8_t cmd = commandByte(curState_);
        link_.setReceiveThreshold(true);
        link_.discardBuffers();
        SendBytes(QByteArray(1, char(cmd)));
        if (curState_ == csCheckSubHead)
            SendBytes(QByteArray(1, char(frames::unitCode(props_.WorkFJ))));
        armTimeOut(times::kCommandAck);
        if (then) then();
    });
}

// Where the original stood still after a wrong byte, with no timer and the port
// open, the exchange now ends as after a time-out, which every host handles.
void Protocol::failExchange(quint64 g) {
    blameRanOn();
    raiseThen(ceDataError, g, [this] {
        ClosePort();
        raiseThen(ceTimeout, generation_);
    });
}

bool Protocol::onArrival() {
    if (curState_ == csGetData && !roundOver_ && !holdInput_) {
        // A data frame has begun: it is read whole once its input stops growing.
        waitTimeOut_.stop();
        link_.setReceiveThreshold(false);
        lastInCount_ = 0;
        frameBeganMs_ = platform::monotonicMs();
        waitInterval_.setSingleShot(false);
        waitInterval_.start(scaledInterval(times::kDataInterval));
        return false;
    }
    // The answer has begun: its time-out is met (the rest of it is a few
    // character times away, collected by the link).
    if (!holdInput_ && curState_ != csNone && curState_ != csWaitAnswer && curState_ != csGetData)
        waitTimeOut_.stop();
    return true;
}

void Protocol::onReply(const QByteArray& bytes) {
    trace_.logReceived(bytes);
    DispatchReply(bytes);
}

// A reply that never ended. Where one is due it is a bad reply, and since
// the line goes on sending the exchange ends with the port closed: a
// loop-back test finds the port unsound, any other exchange is told the bad
// reply and then, like a wrong byte where an ACK is due, the lost host.
// Where nothing is due it is stray input like any.
void Protocol::onOverrun(const QByteArray& bytes) {
    trace_.logReceived(bytes);
    if (holdInput_ || roundOver_ || curState_ == csNone || curState_ == csWaitAnswer ||
        curState_ == csGetData)
        return;
    const bool loopBack = curState_ == csCheckComm;
    ClosePort();
    const quint64 g = generation_;
    if (loopBack) {
        raiseThen(ceDeviceError, g);
        return;
    }
    blameRanOn();
    raiseThen(ceDataError, g, [this, g] { raiseThen(ceTimeout, g); });
}

// A wrong answer where an ACK is due, right after a data frame that ran on:
// the line still carries that unit's reply, so the failure is told as that
// unit's and not as the one whose command byte drowned in it.
void Protocol::blameRanOn() {
    if (ranOn_ == 0) return;
    refused_.erase(ranOn_);
    setWorkFJ(std::exchange(ranOn_, 0));
}

int Protocol::refusedReply(quint8 unit) const {
    const auto r = refused_.find(unit);
    return r == refused_.end() ? 0 : r->second;
}

// The port hung up or failed and is closed: an exchange in hand has lost its
// host at once, whatever it waited for.
void Protocol::onPortLost() {
    const bool inHand = curState_ != csNone && !roundOver_;
    ClosePort();
    if (inHand) raiseThen(ceTimeout, generation_);
}

void Protocol::DispatchReply(const QByteArray& bytes) {
    if (bytes.isEmpty() || holdInput_) return;
    // Nothing is due in these states: stray input is traced and left alone, and
    // the state's timers keep running.
    if (curState_ == csNone || curState_ == csWaitAnswer || curState_ == csGetData) return;
    const quint64 g = generation_;
    ++activity_;
    waitTimeOut_.stop();
    waitAnswer_.stop();
    const auto first = static_cast<std::uint8_t>(bytes[0]);

    if (isAckState(curState_)) {
        if (first != frames::kAck) {
            failExchange(g);
            return;
        }
        ranOn_ = 0;
        switch (curState_) {
            case csQueryHead:
                curState_ = csQueryFoot;
                SendUnitList();
                break;
            case csQueryFjHead:
                curState_ = csQueryFjFoot;
                SendBitmapQuery();
                break;
            case csGetHead:
                curState_ = csGetData;
                SendDataRequest(props_.WorkFJ);
                break;
            case csInitHead:
                curState_ = csInitFoot;
                initAcked_ = false;
                SendInitFrame(g);
                break;
            case csInitCheckHead:
                curState_ = csInitCheckFoot;
                SendInitFrame(g);
                break;
            case csCheckMainHead:
                curState_ = csCheckMainFoot;
                armTimeOut(times::kCheckMainAnswer);
                break;
            case csCheckSubHead:
                curState_ = csCheckSubFoot;
                armTimeOut(times::kCheckSubReply);
                break;
            default:
                break;
        }
        if (bytes.size() > 1 && g == generation_) DispatchReply(bytes.mid(1));
        return;
    }

    switch (curState_) {
        case csQueryFoot:
            unitListReply(first, g);
            break;
        case csQueryFjFoot:
            presenceReply(bytes, g);
            break;
        case csInitFoot:
            initFrameReply(bytes, g);
            break;
        case csInitCheckFoot:
            verifyReply(first, g);
            break;
        case csCheckComm:
            // The loop-back byte came back unchanged, or the line garbles it.
            raiseThen(first == frames::kCmdLoopBack ? ceDeviceOk : ceDeviceError, g);
            break;
        case csCheckMainFoot:
            checkMainAnswer(bytes, g);
            break;
        case csCheckSubFoot:
            checkSubReply(bytes, g);
            break;
        default:
            break;
    }
}

void Protocol::onWaitTimeOut() {
    waitTimeOut_.stop();
    const quint64 g = generation_;
    if (curState_ == csGetData) {
        // The unit sent no data: the round goes on with the next one.
        raiseThen(ceFJError, g, [this, g] { NextUnit(g); });
        return;
    }
    if (curState_ == csCheckSubFoot) {
        raiseThen(ceFJError, g);
        return;
    }
    ClosePort();
    raiseThen(ceTimeout, generation_);
}

// ---- frames ---------------------------------------------------------------

void Protocol::SendUnitList() {
    if (curState_ != csQueryFoot) return;
    link_.setReceiveThreshold(true);
    link_.discardBuffers();
    SendBytes(frames::unitListFrame(pending_));
    armTimeOut(times::kUnitListAck);
}

void Protocol::SendBitmapQuery() {
    if (curState_ != csQueryFjFoot) return;
    link_.setReceiveThreshold(true);
    link_.discardBuffers();
    SendBytes(frames::presenceQuery());
    armTimeOut(times::kPresenceReply);
}

void Protocol::SendDataRequest(int unit) {
    if (curState_ != csGetData) return;
    link_.setReceiveThreshold(true);
    link_.discardBuffers();
    SendBytes(frames::dataRequest(unit));
    armTimeOut(times::kFirstDataByte);
}

// ---- measurement round ----------------------------------------------------

bool Protocol::DataGather(QString* error, Step sent) {
    const quint64 g = beginExchange();
    if (!OpenPort()) return true;  // cePortError has told the host
    const auto units = parseUnitList(props_.FenJiNo, error);
    if (!units) return false;
    pending_ = *units;
    all_ = pending_;
    done_ = emptyUnits();
    refused_.clear();
    setWorkFJ(0);
    retryCount_ = 1;
    curState_ = csQueryHead;
    SendCommand(g, std::move(sent));
    return true;
}

void Protocol::GetData(common::ByteArray& returnData) {
    returnData = common::ByteArray(std::vector<std::uint8_t>(recvData_.begin(), recvData_.end()));
    recvData_ = QByteArray(1, char(0));
}

void Protocol::unitListReply(std::uint8_t first, quint64 g) {
    if (first == frames::kAck) {
        // The host unit passes the list on; the units need a moment (wireless:
        // a while per unit) before the presence query.
        double secs = times::kUnitListPauseWired;
        if (props_.Wireless)
            secs = double(pending_.size()) * (double(props_.WaitAnswerTime) - 30.0);
        holdInput_ = true;
        pauseThen(secs, g, [this, g] {
            holdInput_ = false;
            curState_ = csQueryFjHead;
            SendCommand(g);
        });
        return;
    }
    if (first == frames::kNak && retryCount_ < 3) {
        ++retryCount_;
        curState_ = csQueryHead;
        SendCommand(g);
        return;
    }
    retryCount_ = 1;
    failExchange(g);
}

void Protocol::presenceReply(const QByteArray& bytes, quint64 g) {
    const frames::Presence p = frames::parsePresence(bytes);
    if (p.result == frames::Presence::BadChecksum) {
        ClosePort();
        const quint64 closed = generation_;
        raiseThen(ceSumError, closed, [this, closed] { raiseThen(cefinished, closed); });
        return;
    }
    if (p.result == frames::Presence::Ok) {
        // Units outside 1..32 have no bit and count as absent.
        UnitList present;
        for (std::uint8_t u : pending_)
            if (p.isPresent(u)) present.push_back(u);
        pending_ = present.empty() ? emptyUnits() : present;
    }
    // A reply of the wrong length leaves every asked unit counted as present.
    done_ = unionUnits(done_, pending_);
    pending_ = diffUnits(all_, done_);
    if (countUnits(pending_) > 0) {
        if (retryCount_ < 3) {
            ++retryCount_;
            curState_ = csQueryHead;
            SendCommand(g);
            return;
        }
        reportMissing(pending_, 0, g, [this] { startMeasuringWait(); });
        return;
    }
    startMeasuringWait();
}

// A ceFJError for each unit of `missing` from index `from` on, in order; then `next`.
void Protocol::reportMissing(UnitList missing, std::size_t from, quint64 g, Step next) {
    while (from < missing.size() && missing[from] == 0) ++from;
    if (from >= missing.size()) {
        next();
        return;
    }
    setWorkFJ(missing[from]);
    raiseThen(ceFJError, g, [this, missing, from, g, next = std::move(next)] {
        reportMissing(missing, from + 1, g, next);
    });
}

void Protocol::startMeasuringWait() {
    if (countUnits(done_) == 0) {
        ClosePort();
        raiseThen(cefinished, generation_);
        return;
    }
    pending_ = done_;
    all_ = pending_;
    done_ = emptyUnits();
    setWorkFJ(0);
    curState_ = csWaitAnswer;
    waitAnswer_.setSingleShot(true);
    waitAnswer_.start(scaledInterval(std::max<double>(0, props_.WaitAnswerTime)));
}

void Protocol::onWaitAnswer() {
    waitAnswer_.stop();
    if (curState_ != csWaitAnswer) return;
    const quint64 g = generation_;
    retryCount_ = 1;
    setWorkFJ(0);
    // The host unit has answered the first query of the data stage once its
    // command byte is out.
    NextUnit(g, [this, g] {
        if (curState_ == csGetHead) raiseThen(ceSented, g);
    });
}

// The next unit's query; `then` follows its command byte. At the end of a pass
// the next one asks the units whose data is missing, or the round ends.
void Protocol::NextUnit(quint64 g, Step then) {
    const int work = props_.WorkFJ;
    int index = -1;
    if (work != 0) {
        const auto it = std::find(pending_.begin(), pending_.end(), work);
        if (it != pending_.end()) index = int(it - pending_.begin());
    }
    if (index == int(pending_.size()) - 1) {
        pending_ = diffUnits(all_, done_);
        if (countUnits(pending_) < 1 || retryCount_ >= 3) {
            finishRound(g);
            return;
        }
        ++retryCount_;
        setWorkFJ(0);
        NextUnit(g, std::move(then));
        return;
    }
    setWorkFJ(index < 0 ? pending_.front() : pending_[index + 1]);
    raiseThen(ceQuerying, g, [this, g, then = std::move(then)] {
        curState_ = csGetHead;
        SendCommand(g, then);
    });
}

// The bytes the data frame in hand announces in its length field.
qint64 Protocol::announcedFrameBytes() {
    return frames::announcedFrameBytes(link_.peekInput(2));
}

void Protocol::onWaitInterval() {
    const qint64 count = link_.inputCount();
    const qint64 announced = announcedFrameBytes();
    // A frame ends at its length field's count: bytes past it, or a frame
    // still coming after the time the longest one takes, make a bad frame
    // at once, whatever follows.
    const bool pastItsEnd = count > announced;
    const bool tooLong =
        count > lastInCount_ && platform::monotonicMs() - frameBeganMs_ > longestReadMs(announced);
    if (count > lastInCount_ && !pastItsEnd && !tooLong) {
        lastInCount_ = count;
        return;
    }
    waitInterval_.stop();
    const quint64 g = generation_;
    recvData_ = link_.readAll();
    trace_.logReceived(recvData_);
    if (curState_ != csGetData || roundOver_) return;
    if (pastItsEnd || tooLong) ranOn_ = props_.WorkFJ;
    ParseDataFrame(
        g, [this, g] { NextUnit(g); }, pastItsEnd || tooLong);
}

void Protocol::ParseDataFrame(quint64 g, Step next, bool overrun) {
    // A frame that overran is refused as one whose length does not match.
    const frames::DataFrame f = overrun ? frames::DataFrame{} : frames::parseDataFrame(recvData_);
    const quint8 unit = props_.WorkFJ;
    refused_.erase(unit);
    if (f.result == frames::DataFrame::Good) {
        done_ = unionUnits(done_, UnitList{unit});
        recvData_ = f.payload;
        raiseThen(ceDataReceived, g, std::move(next));
        return;
    }
    const int told = f.result == frames::DataFrame::BadChecksum ? ceSumError : ceDataError;
    // A refused frame is asked again in the next pass; only the last pass tells.
    if (retryCount_ >= 3) {
        raiseThen(told, g, std::move(next));
        return;
    }
    refused_[unit] = told;
    next();
}

void Protocol::finishRound(quint64 g) {
    // The port stays open for the host's clos; nothing more is read for this
    // round, so a late frame cannot restart it.
    roundOver_ = true;
    link_.setReceiveThreshold(false);
    raiseThen(cefinished, g);
}

// ---- address-table write --------------------------------------------------

bool Protocol::Init(const QByteArray& table, QString* error) {
    if (table.size() > kMaxInitTable) {
        if (error)
            *error = QString("an address table holds at most %1 bytes, not %2")
                         .arg(kMaxInitTable)
                         .arg(table.size());
        return false;
    }
    const quint64 g = beginExchange();
    if (!OpenPort()) return true;  // cePortError has told the host
    // The table is kept apart from RecvData, so a GetData before the unit's
    // answer cannot change what a repeated frame carries.
    initTable_ = table;
    recvData_ = table;
    retryCount_ = 1;
    curState_ = csInitHead;
    SendCommand(g);
    return true;
}

void Protocol::SendInitFrame(quint64 g) {
    if (curState_ != csInitFoot && curState_ != csInitCheckFoot) return;
    const bool verify = curState_ == csInitCheckFoot;
    const QByteArray frame = verify ? frames::verifyCommand(props_.WorkFJ)
                                    : frames::initFrame(props_.WorkFJ, initTable_);
    link_.setReceiveThreshold(true);
    link_.discardBuffers();
    SendBytes(frame);
    const qint64 began = lastWriteMs_;
    const quint64 sent = activity_;
    raiseThen(ceSented, g, [this, g, began, sent, size = frame.size()] {
        // The port takes the frame at once, but the unit can answer only after
        // its last byte has crossed the line (4.5 s for a table of 4.3 KB): the
        // time-out counts from the end of the transmission, after the pause.
        const qint64 now = platform::monotonicMs();
        const qint64 paused = now + common::waitMs(std::int16_t(times::kInitFramePause));
        const qint64 crossed = began + lineMs(size) + platform::scaledMs(times::kInitFramePause);
        after(std::max(paused, crossed) - now, g, [this, sent] {
            // A reply that came meanwhile has been dealt with and has moved the
            // exchange on (or ended it); its own time-outs stand.
            if (curState_ == csNone || activity_ != sent) return;
            armTimeOut(times::kInitReply);
        });
    });
}

void Protocol::initFrameReply(const QByteArray& bytes, quint64 g) {
    const auto first = static_cast<std::uint8_t>(bytes[0]);
    if (initAcked_) {
        // The unit's answer in a read of its own, after the ACK: the pause and
        // the verify half go on. Nothing in this read starts the write again.
        retryCount_ = 1;
        raiseThen(ceDataError, g);
        return;
    }
    if (first == frames::kAck) {
        initAcked_ = true;
        // The verify half follows whatever the answer was.
        if (bytes.size() > 1) {
            const frames::InitReply r = frames::parseInitReply(bytes.mid(1));
            if (r.ok) {
                recvData_ = r.answer;
                raiseThen(ceDataReceived, g,
                          [this, g] { raiseThen(cefinished, g, [this, g] { verifyHalf(g); }); });
            } else {
                raiseThen(ceSumError, g, [this, g] { verifyHalf(g); });
            }
            return;
        }
        verifyHalf(g);
        return;
    }
    if (first == frames::kNak && retryCount_ < 3) {
        ++retryCount_;
        curState_ = csInitHead;
        SendCommand(g);
        return;
    }
    retryCount_ = 1;
    failExchange(g);
}

// The pause between the write and the verify half, then the verify command.
void Protocol::verifyHalf(quint64 g) {
    pauseThen(times::kInitHalves[props_.Wireless ? 1 : 0], g, [this, g] {
        initAcked_ = false;
        curState_ = csInitCheckHead;
        SendCommand(g);
    });
}

void Protocol::verifyReply(std::uint8_t first, quint64 g) {
    // The port stays open; any later byte finds the exchange over.
    curState_ = csNone;
    raiseThen(first == frames::kVerifyOk ? ceDeviceOk : ceDataError, g);
}

// ---- self-tests -----------------------------------------------------------

void Protocol::CheckComm() {
    const quint64 g = beginExchange();
    if (!OpenPort()) return;
    curState_ = csCheckComm;
    SendCommand(g);
}

void Protocol::CheckMain() {
    const quint64 g = beginExchange();
    if (!OpenPort()) return;
    curState_ = csCheckMainHead;
    SendCommand(g);
}

bool Protocol::CheckSub(QString* error) {
    const quint64 g = beginExchange();
    if (!OpenPort()) return true;  // cePortError has told the host
    const std::optional<long long> unit = leadingWholeNumber(props_.FenJiNo);
    if (!unit || *unit < 1 || *unit > 32) {
        if (error) *error = QString("not an extension unit 1-32: \"%1\"").arg(props_.FenJiNo);
        return false;
    }
    curState_ = csCheckSubHead;
    setWorkFJ(static_cast<quint8>(*unit));
    SendCommand(g);
    return true;
}

void Protocol::checkMainAnswer(const QByteArray& bytes, quint64 g) {
    recvData_ = bytes.left(1);
    raiseThen(
        static_cast<std::uint8_t>(bytes[0]) == frames::kMainSound ? ceDeviceOk : ceDeviceError, g);
}

void Protocol::checkSubReply(const QByteArray& bytes, quint64 g) {
    // Each read is judged as the whole reply: a short one is reported and
    // then checked all the same.
    const frames::SubReply r = frames::parseSubReply(bytes);
    Step judge = [this, r, g] {
        if (!r.checksumOk) {
            raiseThen(ceSumError, g);
            return;
        }
        recvData_ = r.bytes;
        raiseThen(r.sound ? ceDeviceOk : ceDeviceError, g);
    };
    if (!r.lengthOk) {
        raiseThen(ceDataError, g, std::move(judge));
        return;
    }
    judge();
}

}  // namespace zeda
