/*
 * Plays the host unit on a pty: bytes the control writes are drained into a buffer, cut into
 * messages by their head byte, logged, and answered the way the host unit and its units would
 * answer. Replies then pass through send, which applies the configured faults (delay, split ACK,
 * babble, hang-up) before writeOut puts them on the line, either at once or trickled at line
 * speed. The counter commands_ numbers every answered message since resetCounts, and faults fire
 * at a chosen number. lineGone_ silences all later replies, and babble replaces them with an
 * endless pattern. makeLink points at port_.device(), so it needs a successful open first.
 */
#include "tools/zedasim/host_unit_sim.h"
#include "tools/simsupport/raw_pty.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "platform/os_error_text.h"
#include "zeda/frames.h"

namespace zedasim {

namespace fr = zeda::frames;

// The trickle timer ticks every millisecond with a precise timer because onTrickle paces single
// bytes at line speed.
HostUnitSim::HostUnitSim(QObject* parent) : QObject(parent) {
    for (int u = 1; u <= 32; ++u) units_[u].payload = defaultPayload(u);
    trickleTimer_.setTimerType(Qt::PreciseTimer);
    trickleTimer_.setInterval(1);
    connect(&trickleTimer_, &QTimer::timeout, this, &HostUnitSim::onTrickle);
}

HostUnitSim::~HostUnitSim() {
    close();
}

bool HostUnitSim::open(QString* error) {
    // Closing first means a second open drops the old pty, its link and any babble or trickle
    // state.
    close();
    return port_.open(error, [this] { onReadable(); });
}

void HostUnitSim::close() {
    trickleTimer_.stop();
    babbleWriter_.reset();
    babbleNext_ = lineGone_ = false;
    port_.close();
    // Only a path that is still a symlink is removed, so a regular file placed there meanwhile is
    // kept.
    if (!link_.isEmpty() && QFileInfo(link_).isSymLink()) QFile::remove(link_);
    link_.clear();
}

bool HostUnitSim::makeLink(const QString& path, QString* error) {
    // Only an old symlink is replaced; any other file at the path makes symlink fail, and that is
    // reported through error when it is not null.
    if (QFileInfo(path).isSymLink()) QFile::remove(path);
    if (::symlink(QFile::encodeName(port_.device()).constData(),
                  QFile::encodeName(path).constData()) != 0) {
        if (error)
            *error = QStringLiteral("无法在 %1 放置指向 %2 的链接：%3")
                         .arg(path, port_.device(), platform::osErrorText(errno));
        return false;
    }
    link_ = path;
    return true;
}

void HostUnitSim::setUnits(const QList<int>& present) {
    // Every unit from 1 to 32 is rewritten, so units left out of present become absent; numbers
    // outside 1–32 have no effect.
    for (int u = 1; u <= 32; ++u) units_[u].present = present.contains(u);
}

void HostUnitSim::setUnitWords(int n, const QVector<quint16>& words) {
    QByteArray p;
    for (quint16 w : words) {
        // Words are stored high byte first: 0x1234 gives the bytes 0x12, 0x34.
        p.append(char(w >> 8));
        p.append(char(w & 0xFF));
    }
    units_[n].payload = p;
}

QByteArray HostUnitSim::defaultPayload(int unit) {
    // Two air words and six point words, tenths of a degree: 20.u, 21.u ...
    QByteArray p;
    for (int i = 0; i < 8; ++i) {
        // For unit 13 the words are 203, 213, … 273; units with the same last digit share a
        // payload.
        const quint16 w = quint16(200 + 10 * i + unit % 10);
        p.append(char(w >> 8));
        p.append(char(w & 0xFF));
    }
    return p;
}

QList<QByteArray> HostUnitSim::receivedStartingWith(quint8 head) const {
    QList<QByteArray> out;
    for (const QByteArray& m : received_)
        if (!m.isEmpty() && quint8(m[0]) == head) out << m;
    return out;
}

void HostUnitSim::clearLog() {
    received_.clear();
}

void HostUnitSim::resetCounts() {
    // Faults count from these, so after a reset a fault set for message N hits the Nth message
    // again, and per-unit request counts start over.
    commands_ = unitLists_ = presenceQueries_ = initFrames_ = 0;
    requests_.clear();
}

void HostUnitSim::record(const QByteArray& message) {
    received_ << message;
    emit messageReceived(message);
}

void HostUnitSim::onReadable() {
    char buf[4096];
    for (;;) {
        // The master is drained until it would block before parsing, so a message split over
        // several reads is joined; an incomplete tail waits in in_.
        const ssize_t n = ::read(port_.master(), buf, sizeof buf);
        if (n > 0) {
            in_.append(buf, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;  // EAGAIN, or EIO while no one holds the slave
    }
    process();
}

void HostUnitSim::process() {
    // The control writes whole messages after discarding its buffers, so the
    // stream is read message by message from its head byte.
    while (!in_.isEmpty()) {
        // Message lengths by head: one byte for plain commands; two (head, unit + 0x50) for unit
        // commands and verify; count + 3 for a unit list (head, count, units, checksum); for init,
        // length + 5 from the big-endian length in bytes 2–3, e.g. 0x01 0x2C gives 300 + 5 = 305.
        const auto head = quint8(in_[0]);
        if (head == fr::kCmdQuery || head == fr::kCmdInit || head == fr::kCmdCheckMain ||
            head == fr::kCmdLoopBack) {
            const QByteArray m = in_.left(1);
            in_.remove(0, 1);
            record(m);
            answerCommand(head);
        } else if (head == fr::kCmdCheckSub || head == fr::kDataRequest) {
            // Returning keeps the partial message in in_ until the next read completes it.
            if (in_.size() < 2) return;
            const QByteArray m = in_.left(2);
            in_.remove(0, 2);
            record(m);
            if (head == fr::kDataRequest)
                answerDataRequest(quint8(m[1]) - 0x50);
            else
                answerCommand(head, m.mid(1));
        } else if (head == fr::kUnitListHead) {
            if (in_.size() < 2) return;
            const int total = quint8(in_[1]) + 3;
            if (in_.size() < total) return;
            const QByteArray m = in_.left(total);
            in_.remove(0, total);
            record(m);
            answerUnitList(m);
        } else if (head == fr::kInitHead) {
            if (in_.size() < 4) return;
            const int total = quint8(in_[2]) * 256 + quint8(in_[3]) + 5;
            if (in_.size() < total) return;
            const QByteArray m = in_.left(total);
            in_.remove(0, total);
            record(m);
            answerInitFrame(m);
        } else if (head == fr::kVerifyHead) {
            if (in_.size() < 2) return;
            const QByteArray m = in_.left(2);
            in_.remove(0, 2);
            record(m);
            answerVerify(quint8(m[1]) - 0x50);
        } else if (head == fr::kPresenceQuery) {
            in_.remove(0, 1);
            record(QByteArray(1, char(head)));
            answerPresence();
        } else {
            record(in_.left(1));
            in_.remove(0, 1);  // not a message of the round: ignored
        }
        // A message without an answer babbles all the same.
        if (babbleNext_) babble(QByteArray());
    }
}

// Counts a message: the line faults that hit it are set going here.
void HostUnitSim::countMessage() {
    // Each message reaching an answer routine counts, lists, presence queries and data requests
    // included. The hang-up fires only once.
    ++commands_;
    if (faults_.babbleAt == commands_) babbleNext_ = true;
    if (faults_.hangUpAt == commands_ && !lineGone_) {
        lineGone_ = true;
        // Not from inside the read of the pty this message came by.
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

// Counts the message; true when a fault of the host unit answers it.
bool HostUnitSim::commandFault() {
    countMessage();
    if (faults_.silentAt == commands_) return true;
    if (faults_.wrongAckAt == commands_) {
        send(QByteArray(1, char(faults_.wrongAckByte)));
        return true;
    }
    return false;
}

void HostUnitSim::answerCommand(quint8 cmd, const QByteArray& extra) {
    if (cmd == fr::kCmdLoopBack) {
        // The loop-back byte is for a plug on the port, not for a host unit:
        // it comes back at once, whatever delay the host unit has.
        countMessage();
        if (faults_.loopBackPlug) {
            if (babbleNext_)
                babble(QByteArray(1, char(cmd)));
            else if (!lineGone_)
                writeOut(QByteArray(1, char(cmd)));
        }
        return;
    }
    if (commandFault()) return;
    QByteArray reply(1, char(fr::kAck));
    if (cmd == fr::kCmdCheckMain) reply.append(char(faults_.mainAnswer));
    if (cmd == fr::kCmdCheckSub) {
        // A missing unit byte gives unit 0, which never reports. An absent or silent unit gets the
        // ACK alone. Otherwise its self-test bytes follow, with a checksum raised by one when
        // selfTestBadSum is set.
        const int u = extra.isEmpty() ? 0 : quint8(extra[0]) - 0x50;
        const UnitSetup s = units_.value(u);
        if (u >= 1 && u <= 32 && s.present && !s.selfTestSilent) {
            QByteArray report = s.selfTest;
            report.append(char(fr::checksum(report) + (s.selfTestBadSum ? 1 : 0)));
            reply.append(report);
        }
    }
    send(reply);
}

void HostUnitSim::answerInitFrame(const QByteArray& frame) {
    ++initFrames_;
    if (commandFault()) return;
    // n is the table length; the checksum covers the unit, length and table bytes. The first
    // nakInitFrames frames since resetCounts get a NAK even when valid.
    const int n = frame.size() - 5;
    const bool sumOk = fr::checksum(frame.mid(1, n + 3)) == quint8(frame[n + 4]);
    if (!sumOk || initFrames_ <= faults_.nakInitFrames) {
        send(QByteArray(1, char(fr::kNak)));
        return;
    }
    const int u = quint8(frame[1]) - 0x50;
    QByteArray reply(1, char(fr::kAck));
    if (u >= 1 && u <= 32 && units_[u].present) {
        UnitSetup& s = units_[u];
        s.table = frame.mid(4, n);
        // By default the answer echoes the unit and length bytes; an absent unit gets the ACK
        // alone.
        QByteArray answer = s.initAnswer.isEmpty() ? frame.mid(1, 3) : s.initAnswer;
        if (!faults_.initAckAlone) {
            answer.append(char(fr::checksum(answer) + (faults_.initAnswerBadSum ? 1 : 0)));
            reply.append(answer);
        }
    }
    send(reply);
}

void HostUnitSim::answerVerify(int unitNo) {
    if (commandFault()) return;
    int byte = faults_.verifyByte;
    // A negative verifyByte means answer by whether the unit has stored a table: kVerifyOk if so,
    // otherwise 0x00.
    if (byte < 0) {
        const bool took = unitNo >= 1 && unitNo <= 32 && !units_[unitNo].table.isEmpty();
        byte = took ? fr::kVerifyOk : 0x00;
    }
    send(QByteArray(1, char(byte)));
}

void HostUnitSim::answerUnitList(const QByteArray& frame) {
    countMessage();
    ++unitLists_;
    const int n = quint8(frame[1]);
    // The checksum covers the count and unit bytes. listed_ is replaced only by an accepted list,
    // and presence queries answer for the last one.
    const bool sumOk = fr::checksum(frame.mid(1, n + 1)) == quint8(frame[n + 2]);
    if (!sumOk || unitLists_ <= faults_.nakUnitLists) {
        send(QByteArray(1, char(fr::kNak)));
        return;
    }
    listed_.clear();
    for (int i = 0; i < n; ++i) listed_ << quint8(frame[2 + i]) - 0x50;
    send(QByteArray(1, char(fr::kAck)));
}

void HostUnitSim::answerPresence() {
    countMessage();
    ++presenceQueries_;
    std::array<bool, 32> present{};
    for (int u : listed_) {
        if (u < 1 || u > 32) continue;
        const UnitSetup& s = units_[u];
        // A unit shows present only from its presentFromQuery-th query on: with 3, queries 1 and 2
        // find it missing.
        present[u - 1] = s.present && presenceQueries_ >= s.presentFromQuery;
    }
    QByteArray reply = fr::presenceReply(present);
    if (faults_.badPresenceChecksum) reply[4] = char(quint8(reply[4]) + 1);
    if (faults_.shortPresence) reply.chop(1);
    send(reply);
}

void HostUnitSim::answerDataRequest(int unitNo) {
    countMessage();
    // Request k for a unit gets silence for the first silentRequests, then a frame whose last byte
    // is XORed with 0x5A, then four zero bytes, then the payload. With 1, 2 and 1, request 1 is
    // silent, 2–3 are corrupt, 4 is empty and 5 on are good.
    if (unitNo < 1 || unitNo > 32 || !units_[unitNo].present) return;  // nobody answers
    const UnitSetup& s = units_[unitNo];
    const int k = ++requests_[unitNo];
    if (k <= s.silentRequests) return;
    if (k <= s.silentRequests + s.corruptRequests) {
        QByteArray f = fr::dataFrame(s.payload);
        f[f.size() - 1] = char(quint8(f[f.size() - 1]) ^ 0x5A);
        send(f);
        return;
    }
    if (k <= s.silentRequests + s.corruptRequests + s.emptyFrameRequests) {
        send(fr::dataFrame(QByteArray(4, char(0))));
        return;
    }
    send(fr::dataFrame(s.payload));
}

void HostUnitSim::send(const QByteArray& bytes) {
    // Babble comes before lineGone_ because babble itself sets lineGone_. A split ACK goes out
    // through send again, so it still gets the delay; with replyDelayMs 100 and splitAckMs 50, the
    // ACK leaves at 100 ms and the rest at 150 ms.
    if (babbleNext_) {
        babble(bytes);
        return;
    }
    if (lineGone_) return;
    if (faults_.splitAckMs > 0 && bytes.size() > 1 && quint8(bytes[0]) == fr::kAck) {
        const QByteArray rest = bytes.mid(1);
        send(bytes.left(1));
        QTimer::singleShot(faults_.replyDelayMs + faults_.splitAckMs, Qt::PreciseTimer, this,
                           [this, rest] { writeOut(rest); });
        return;
    }
    if (faults_.replyDelayMs > 0) {
        QTimer::singleShot(faults_.replyDelayMs, Qt::PreciseTimer, this,
                           [this, bytes] { writeOut(bytes); });
        return;
    }
    writeOut(bytes);
}

// From now on the line carries `pattern` over and over, written whenever the
// pty takes more: nothing is queued, and a full line costs no turns.
void HostUnitSim::babble(const QByteArray& pattern) {
    babbleNext_ = false;
    lineGone_ = true;
    // Without a master the line simply stays silent, as lineGone_ is already set.
    if (port_.master() < 0) return;
    babblePattern_ = pattern.isEmpty() ? QByteArray(1, '\0') : pattern;
    babbleOffset_ = 0;
    trickleTimer_.stop();
    trickleQueue_.clear();
    babbleWriter_ = std::make_unique<QSocketNotifier>(port_.master(), QSocketNotifier::Write);
    connect(babbleWriter_.get(), &QSocketNotifier::activated, this, &HostUnitSim::onBabbleWritable);
}

void HostUnitSim::onBabbleWritable() {
    constexpr int kChunk = 4096;
    QByteArray run;
    while (run.size() < babbleOffset_ + kChunk) run += babblePattern_;
    const QByteArray chunk = run.mid(babbleOffset_, kChunk);
    const ssize_t n = ::write(port_.master(), chunk.constData(), size_t(chunk.size()));
    if (n > 0) babbleOffset_ = int((babbleOffset_ + n) % babblePattern_.size());
}

void HostUnitSim::writeOut(const QByteArray& bytes) {
    if (port_.master() < 0) return;
    if (faults_.trickle) {
        // The clock restarts only for an empty queue, so a burst is timed from its first byte.
        if (trickleQueue_.isEmpty()) {
            trickleClock_.start();
            trickleSent_ = 0;
        }
        trickleQueue_ += bytes;
        if (!trickleTimer_.isActive()) trickleTimer_.start();
        onTrickle();
        return;
    }
    qint64 done = 0;
    // EINTR and EAGAIN are retried until every byte is written; any other error gives up on the
    // rest.
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(port_.master(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR && errno != EAGAIN)
            break;
    }
}

void HostUnitSim::onTrickle() {
    // Bytes leave on their schedule at line speed, however late the timer ticks.
    const qint64 due = qint64(trickleClock_.nsecsElapsed() / (kByteMs * 1e6)) + 1;
    while (!trickleQueue_.isEmpty() && trickleSent_ < due) {
        const ssize_t n = ::write(port_.master(), trickleQueue_.constData(), 1);
        // A byte the pty refuses stays queued for the next tick.
        if (n != 1) break;
        trickleQueue_.remove(0, 1);
        ++trickleSent_;
    }
    if (trickleQueue_.isEmpty()) trickleTimer_.stop();
}

}  // namespace zedasim
