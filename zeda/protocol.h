// The control's protocol engine: the device context, the protocol states and
// the round as one state machine over CommState, driven by the link's replies
// and four timers, all on the host's event loop.
//
// Every pause, wait and time-out goes through the platform clock's time scale.
// Every exchange carries a generation number: clos and a new exchange bump
// it, and code that resumes after a pause or after raising an event checks it
// and stops when the exchange it belongs to has been ended.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "common/common.h"
#include "zeda/frames.h"
#include "zeda/link.h"
#include "zeda/properties.h"
#include "zeda/trace.h"
#include "zeda/unit_lists.h"
#include "zeda/zeda_interface.h"

namespace zeda {

enum CommState : int {
    csNone = 0,            // idle, or an exchange has ended
    csQueryHead = 1,       // 0x51 sent; its ACK, then the unit-list frame
    csQueryFoot = 2,       // unit-list frame sent; its ACK
    csWaitAnswer = 3,      // measuring wait (WaitAnswer runs)
    csGetHead = 4,         // 0x51 sent; its ACK, then the data request
    csGetData = 5,         // data request sent; receiving the data frame
    csInitHead = 6,        // 0x81 sent; its ACK, then the address-table frame
    csInitFoot = 7,        // address-table frame sent; its ACK and answer
    csInitCheckHead = 8,   // 0x81 sent; its ACK, then the verify command
    csInitCheckFoot = 9,   // verify command sent; the verify byte
    csCheckComm = 10,      // loop-back byte sent; its echo
    csCheckMainHead = 11,  // 0xA5 sent; its ACK
    csCheckMainFoot = 12,  // the host unit's self-test answer
    csCheckSubHead = 13,   // 0xA6 and the unit sent; the ACK
    csCheckSubFoot = 14,   // the extension unit's self-test reply
    csQueryFjHead = 103,   // 0x51 sent; its ACK, then the presence query
    csQueryFjFoot = 104,   // presence query sent; the presence reply
};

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
}  // namespace times

class Protocol : public QObject {
    Q_OBJECT
public:
    explicit Protocol(QObject* parent = nullptr);
    ~Protocol() override;

    // The control's event (OnComm) and its notification of property changes.
    std::function<void(int)> raiseEvent;
    std::function<void(const char*)> propertyChanged;

    Properties& props() { return props_; }
    const Properties& props() const { return props_; }
    void setComPort(qint16 n);
    void setWorkFJ(quint8 unit);
    void setAppPath(const QString& path);

    // Methods of the control.
    bool DataGather(QString* error = nullptr);
    void GetData(common::ByteArray& returnData);
    void clos() { ClosePort(); }

    // Introspection for hosts and tests.
    CommState state() const { return curState_; }
    bool portOpen() const { return link_.isOpen(); }
    int retryCount() const { return retryCount_; }
    const UnitList& pendingUnits() const { return pending_; }
    const UnitList& allUnits() const { return all_; }
    const UnitList& doneUnits() const { return done_; }
    const Trace& trace() const { return trace_; }
    QString lastPortError() const { return portError_; }
    static constexpr int kMaxPortNumber = 255;

private:
    quint64 beginExchange();
    bool OpenPort();
    void ClosePort();
    void SendBytes(const QByteArray& bytes);
    bool SendCommand(quint64 g);
    void armTimeOut(const double (&seconds)[2]);
    bool pause(double seconds, quint64 g);
    bool raise(int event, quint64 g);
    void failExchange(quint64 g);

    bool onArrival();
    void onReply(const QByteArray& bytes);
    void DispatchReply(const QByteArray& bytes);
    void onWaitTimeOut();
    void onWaitInterval();
    void onWaitAnswer();

    void SendUnitList();
    void SendBitmapQuery();
    void SendDataRequest(int unit);
    void unitListReply(std::uint8_t first, quint64 g);
    void presenceReply(const QByteArray& bytes, quint64 g);
    void NextUnit(quint64 g);
    void ParseDataFrame(quint64 g);
    void finishRound(quint64 g);

    Properties props_;
    Link link_;
    Trace trace_;
    QTimer waitTimeOut_;   // reply time-out of the exchange in hand
    QTimer waitInterval_;  // polls the input count of a data frame
    QTimer waitAnswer_;    // measuring wait before the data stage

    CommState curState_ = csNone;
    int retryCount_ = 1;  // NAK retries, presence queries, data passes: 1..3
    qint64 lastInCount_ = 0;
    UnitList pending_;     // PendingFJ
    UnitList all_;         // AllFJ
    UnitList done_;        // DoneFJ
    QByteArray recvData_;  // RecvData, handed out by GetData
    quint64 generation_ = 0;
    // Set while the control pauses before a command byte or after the unit
    // list's ACK: nothing it has sent awaits an answer, so input is only traced.
    bool holdInput_ = false;
    // Set once a round has raised cefinished: late bytes are only traced.
    bool roundOver_ = false;
    QString portError_;
};

}  // namespace zeda
