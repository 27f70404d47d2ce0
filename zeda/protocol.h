// The control's protocol engine: the device context, the protocol states and
// the round as one state machine over CommState, driven by the link's replies
// and four timers, all on the host's event loop.
//
// Every pause, wait and time-out goes through the platform clock's time scale.
// No pause is a wait on the stack: the code behind it is a step a timer runs
// when the pause is over, so whichever event loop is running (the program's, a
// modal window's, a message box's) carries the exchange on, and a window the
// keeper opens meanwhile holds nothing up. Likewise a host's handler that must
// wait before the exchange goes on asks for it (waitThen) instead of waiting.
// Every exchange carries a generation number: clos and a new exchange bump
// it, and a step that runs after a pause or after an event checks it and
// does nothing when the exchange it belongs to has been ended.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

#include "common/common.h"
#include "zeda/frames.h"
#include "zeda/link.h"
#include "zeda/properties.h"
#include "zeda/trace.h"
#include "zeda/unit_lists.h"
#include "zeda/zeda_interface.h"

namespace zeda {

// Protocol times in seconds (wired, wireless), before the time scale.
namespace times {
inline constexpr double kCommandPause = 5;
inline constexpr double kCommandAck[2] = {0.5, 10};
inline constexpr double kUnitListAck[2] = {0.5, 37};
inline constexpr double kPresenceReply[2] = {0.5, 37};
inline constexpr double kFirstDataByte[2] = {10, 50};
inline constexpr double kDataInterval = 2;  // input-count polling of a data frame
inline constexpr double kUnitListPauseWired = 1;
inline constexpr double kCheckMainAnswer[2] = {10, 20};
inline constexpr double kCheckSubReply[2] = {30, 60};
inline constexpr double kInitFramePause = 2;  // after the table frame or the verify command
inline constexpr double kInitReply[2] = {2, 10};
inline constexpr double kInitHalves[2] = {20, 40};  // between the write and the verify half
}  // namespace times

// Longest address table a frame carries (its length and sum were counted in
// 16-bit signed arithmetic: n + 5 bytes must stay below 32768).
inline constexpr int kMaxInitTable = 32763;

class Protocol : public QObject {
    Q_OBJECT
public:
    explicit Protocol(QObject* parent = nullptr);
    ~Protocol() override;

    using Step = std::function<void()>;

    // The control's event (OnComm) and its notification of property changes.
    std::function<void(int)> raiseEvent;
    std::function<void(const char*)> propertyChanged;

    Properties& props() { return props_; }
    const Properties& props() const { return props_; }
    void setComPort(qint16 n);
    void setWorkFJ(quint8 unit);
    void setAppPath(const QString& path);

    // Methods of the control. Each returns once its exchange is under way;
    // `sent` runs once the round's first command byte is out.
    bool DataGather(QString* error = nullptr, Step sent = {});
    bool Init(const QByteArray& table, QString* error = nullptr);
    void CheckComm();
    void CheckMain();
    bool CheckSub(QString* error = nullptr);
    void GetData(common::ByteArray& returnData);
    void clos() { ClosePort(); }
    // A wait of the host's event handler: `step` (the handler's code after the
    // wait) runs after `seconds` (as WaitSeconds counts them), and the exchange
    // that raised the event goes on only after it, also when the exchange has
    // been ended meanwhile (then only the step runs). Outside a handler the
    // step simply runs after the wait.
    void waitThen(std::int16_t seconds, Step step);

    // Introspection for hosts and tests.
    CommState state() const { return curState_; }
    bool portOpen() const { return link_.isOpen(); }
    int retryCount() const { return retryCount_; }
    const UnitList& pendingUnits() const { return pending_; }
    const UnitList& allUnits() const { return all_; }
    const UnitList& doneUnits() const { return done_; }
    // Of the round in hand or the last one: the event (ceSumError,
    // ceDataError) a refused reply of `unit` is told with in the last pass,
    // while it waits for that pass; 0 when it has none.
    int refusedReply(quint8 unit) const;
    const Trace& trace() const { return trace_; }
    QString lastPortError() const { return portError_; }
    // The most bytes of input held at once since the port was opened.
    qint64 mostKept() const { return link_.mostKept(); }
    // The latest arming of the reply time-out: in which state, its interval,
    // and how long after the start of the latest write it was armed.
    struct Arming {
        CommState state = csNone;
        int intervalMs = 0;
        qint64 sinceWriteMs = 0;
    };
    const Arming& lastArming() const { return lastArming_; }
    static constexpr int kMaxPortNumber = 255;

private:
    // A wait a host's handler asked for while its event was being raised.
    struct HostWait {
        qint64 ms;
        Step step;
    };

    quint64 beginExchange();
    bool OpenPort();
    void ClosePort();
    void SendBytes(const QByteArray& bytes);
    void SendCommand(quint64 g, Step then = {});
    void armTimeOut(const double (&seconds)[2]);
    void after(qint64 ms, quint64 g, Step next);
    void pauseThen(double seconds, quint64 g, Step next);
    void raiseThen(int event, quint64 g, Step next = {});
    void goOn(std::vector<HostWait> waits, quint64 g, Step next);
    void failExchange(quint64 g);
    void blameRanOn();

    bool onArrival();
    void onReply(const QByteArray& bytes);
    void onOverrun(const QByteArray& bytes);
    void onPortLost();
    void DispatchReply(const QByteArray& bytes);
    void onWaitTimeOut();
    void onWaitInterval();
    void onWaitAnswer();

    void SendUnitList();
    void SendBitmapQuery();
    void SendDataRequest(int unit);
    void unitListReply(std::uint8_t first, quint64 g);
    void presenceReply(const QByteArray& bytes, quint64 g);
    void reportMissing(UnitList missing, std::size_t from, quint64 g, Step next);
    void startMeasuringWait();
    void NextUnit(quint64 g, Step then = {});
    qint64 announcedFrameBytes();
    void ParseDataFrame(quint64 g, Step next, bool overrun = false);
    void finishRound(quint64 g);

    void SendInitFrame(quint64 g);
    void initFrameReply(const QByteArray& bytes, quint64 g);
    void verifyHalf(quint64 g);
    void verifyReply(std::uint8_t first, quint64 g);
    void checkMainAnswer(const QByteArray& bytes, quint64 g);
    void checkSubReply(const QByteArray& bytes, quint64 g);

    Properties props_;
    Link link_;
    Trace trace_;
    QTimer waitTimeOut_;   // reply time-out of the exchange in hand
    QTimer waitInterval_;  // polls the input count of a data frame
    QTimer waitAnswer_;    // measuring wait before the data stage

    CommState curState_ = csNone;
    int retryCount_ = 1;  // NAK retries, presence queries, data passes: 1..3
    qint64 lastInCount_ = 0;
    qint64 frameBeganMs_ = 0;  // the first byte of the data frame in hand
    UnitList pending_;         // PendingFJ
    UnitList all_;             // AllFJ
    UnitList done_;            // DoneFJ
    QByteArray recvData_;      // RecvData, handed out by GetData
    // A refused data frame is told only in the last pass: until then, the
    // event it is told with, by unit. Kept after the round for its host.
    std::map<quint8, int> refused_;
    // The unit whose data frame ran past its end, the line still sending:
    // a wrong answer to the next command byte is still its reply. 0 once the
    // line has answered soundly.
    quint8 ranOn_ = 0;
    quint64 generation_ = 0;
    // Set while the control pauses before a command byte or after the unit
    // list's ACK: nothing it has sent awaits an answer, so input is only traced.
    bool holdInput_ = false;
    // Set once a round has raised cefinished: late bytes are only traced.
    bool roundOver_ = false;
    QString portError_;

    QByteArray initTable_;  // the table of the address-table write in hand
    // Set once the table frame's ACK has come: during the pause before the
    // verify half, a read in csInitFoot is an answer that came on its own.
    bool initAcked_ = false;
    // Counts writes and dispatched replies, so a continuation after a pause
    // can tell whether the exchange moved on meanwhile.
    quint64 activity_ = 0;
    qint64 lastWriteMs_ = 0;
    Arming lastArming_;
    // The waits asked for by the handler of the event being raised; nullptr
    // while none is being raised.
    std::vector<HostWait>* hostWaits_ = nullptr;
};

}  // namespace zeda
