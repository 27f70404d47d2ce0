// A host unit and its extension units on a pseudo-terminal, for tests and the
// demo: the control opens the pty's device path as its serial port and this
// object answers every command byte and frame as the real host unit does.
//
// What the units hold and how they misbehave is set per unit (UnitSetup) and
// for the host unit (Faults) before or during a round. Everything runs on the
// Qt event loop of the calling thread (a QSocketNotifier on the pty master),
// so a test can run the simulator and the control in one process.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <QVector>
#include <memory>

#include "tools/simsupport/raw_pty.h"

namespace zedasim {

struct UnitSetup {
    bool present = true;         // answers the presence query and data requests
    int presentFromQuery = 1;    // shows in presence replies from this query on
    QByteArray payload;          // the data frame's payload (readings, high byte first)
    int silentRequests = 0;      // the first k data requests get no answer
    int corruptRequests = 0;     // the next k are answered with a bad checksum
    int emptyFrameRequests = 0;  // the next k are answered with a length-4 frame

    // Address-table write.
    QByteArray initAnswer;  // answer to a table (empty: unit code, length high, low)
    QByteArray table;       // the last table the unit took
    // Self-test report before its checksum: status, channel 1 and 2 splitter
    // flags, point counts. Fewer bytes make a short report.
    QByteArray selfTest = QByteArray("\xFF\xFF\xFF\xFF\xFF\x05\x03", 7);
    bool selfTestBadSum = false;
    bool selfTestSilent = false;  // ACK without a report
};

struct Faults {
    int nakUnitLists = 0;  // NAK the first k unit-list frames
    bool badPresenceChecksum = false;
    bool shortPresence = false;  // a presence reply of 4 bytes
    // Messages are counted from 1 in the order they come (command bytes and
    // frames alike); the faults hit command bytes, address-table frames and
    // verify commands.
    int wrongAckAt = 0;  // the k-th message gets wrongAckByte
    quint8 wrongAckByte = 0xEE;
    int silentAt = 0;      // the k-th message gets no answer at all
    bool trickle = false;  // replies leave at line speed, ~1.04 ms a byte
    int replyDelayMs = 0;  // every reply leaves this late (never scaled)
    // A reply that begins with the ACK leaves in two reads: the ACK, and the
    // rest this many ms later (never scaled; well above the link's quiet gap).
    int splitAckMs = 0;
    // A babbling line: the k-th message is answered without end, its answer
    // over and over (bytes 00 when it has none), as fast as the line takes
    // them; nothing else is answered any more.
    int babbleAt = 0;
    // The line goes away at the k-th message, as an adapter pulled out: the
    // simulator closes its end of the pty and answers nothing more.
    int hangUpAt = 0;

    // Address-table write.
    int nakInitFrames = 0;      // NAK the first k address-table frames
    bool initAckAlone = false;  // ACK a table without the unit's answer
    bool initAnswerBadSum = false;
    int verifyByte = -1;  // -1: FF when the unit took a table, else 00

    // Self-tests.
    bool loopBackPlug = false;  // a plug joins send and receive: 0x55 comes back
    quint8 mainAnswer = 0x5A;   // the host unit's self-test answer (5A = sound)
};

class HostUnitSim : public QObject {
    Q_OBJECT
public:
    explicit HostUnitSim(QObject* parent = nullptr);
    ~HostUnitSim() override;

    static constexpr double kByteMs = 10.0 / 9.6;  // one byte at 9600 baud, 8N1

    // Opens the pty pair in raw mode; devicePath() is then the slave's path.
    bool open(QString* error = nullptr);
    void close();
    QString devicePath() const { return port_.device(); }
    // A stable symlink to the device (replaced when it exists); removed again
    // by close().
    bool makeLink(const QString& path, QString* error = nullptr);

    UnitSetup& unit(int n) { return units_[n]; }
    void setUnits(const QList<int>& present);  // these units present, others absent
    void setUnitWords(int n, const QVector<quint16>& words);
    Faults& faults() { return faults_; }
    static QByteArray defaultPayload(int unit);

    // Everything the control sent, one entry per command byte or frame
    // (the extension self-test's command byte and unit as one entry).
    const QList<QByteArray>& received() const { return received_; }
    QList<QByteArray> receivedStartingWith(quint8 head) const;
    int commandCount() const { return commands_; }
    void clearLog();
    // Starts counting messages, unit lists, presence queries, data requests
    // and table frames afresh (the faults count from 1 again).
    void resetCounts();
    // Writes bytes to the control as they are, outside any exchange.
    void inject(const QByteArray& bytes) { writeOut(bytes); }

signals:
    void messageReceived(const QByteArray& message);

private:
    void onReadable();
    void process();
    void answerCommand(quint8 cmd, const QByteArray& extra = {});
    void answerUnitList(const QByteArray& frame);
    void answerPresence();
    void answerDataRequest(int unitNo);
    void answerInitFrame(const QByteArray& frame);
    void answerVerify(int unitNo);
    bool commandFault();
    void countMessage();
    void babble(const QByteArray& pattern);
    void onBabbleWritable();
    void send(const QByteArray& bytes);
    void writeOut(const QByteArray& bytes);
    void onTrickle();
    void record(const QByteArray& message);

    simsupport::PtyPort port_;
    QString link_;
    QByteArray in_;
    QByteArray trickleQueue_;
    qint64 trickleSent_ = 0;
    QElapsedTimer trickleClock_;
    QTimer trickleTimer_;
    // Set when the message in hand is the one to babble on or hang up at.
    bool babbleNext_ = false;
    bool lineGone_ = false;  // babbling, or hung up: nothing else is sent
    QByteArray babblePattern_;
    int babbleOffset_ = 0;
    std::unique_ptr<QSocketNotifier> babbleWriter_;

    QMap<int, UnitSetup> units_;
    QMap<int, int> requests_;  // data requests seen per unit
    QList<int> listed_;        // units of the last unit-list frame
    Faults faults_;
    QList<QByteArray> received_;
    int commands_ = 0;
    int unitLists_ = 0;
    int presenceQueries_ = 0;
    int initFrames_ = 0;
};

}  // namespace zedasim
