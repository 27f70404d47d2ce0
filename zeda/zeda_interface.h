// What a host needs to drive the serial-protocol control "velk.ZEDA" without
// linking it: the event values, their names and the typed interface. The host
// gets an instance from platform::createControl("velk.ZEDA") and casts it with
// zeda::asZeda(); the control is also a QObject with Q_PROPERTYs and the signal
// OnComm(int), for hosts that prefer the meta-object system.
//
// OnComm is delivered synchronously (a direct connection): the host's handler
// runs to its end before the control goes on, and it may call GetData, clos or
// start a new exchange from inside the handler. The control never waits with
// its code on the stack: its pauses are timer steps, so whichever event loop
// runs (the program's, a modal window's, a message box's) carries an exchange
// on. A handler that must wait before the control goes on asks for it with
// waitThen instead of waiting itself.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "common/common.h"

namespace zeda {

// Values of the control's one event. 1, 2, 6 and 12 exist and are never raised.
enum CommEvent : int {
    ceSented = 0,
    ceFJOverflow = 1,
    ceCommandError = 2,
    cePortError = 3,
    cePortBusy = 4,
    ceTimeout = 5,
    ceErrorFJNum = 6,
    ceQuerying = 7,
    ceDataError = 8,
    ceSumError = 9,
    ceFJError = 10,
    ceReady = 12,
    ceDeviceOk = 50,
    ceDeviceError = 51,
    ceDataReceived = 66,
    cefinished = 88,
};

// The protocol states (the type library's second public enumeration).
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

inline const char* commEventName(int value) {
    switch (value) {
        case ceSented:
            return "ceSented";
        case ceFJOverflow:
            return "ceFJOverflow";
        case ceCommandError:
            return "ceCommandError";
        case cePortError:
            return "cePortError";
        case cePortBusy:
            return "cePortBusy";
        case ceTimeout:
            return "ceTimeout";
        case ceErrorFJNum:
            return "ceErrorFJNum";
        case ceQuerying:
            return "ceQuerying";
        case ceDataError:
            return "ceDataError";
        case ceSumError:
            return "ceSumError";
        case ceFJError:
            return "ceFJError";
        case ceReady:
            return "ceReady";
        case ceDeviceOk:
            return "ceDeviceOk";
        case ceDeviceError:
            return "ceDeviceError";
        case ceDataReceived:
            return "ceDataReceived";
        case cefinished:
            return "cefinished";
    }
    return "?";
}

inline constexpr const char* kProgId = "velk.ZEDA";

class ZedaInterface {
public:
    virtual ~ZedaInterface() = default;

    // Properties (defaults in brackets). Puts of all but Wireless and AppPath
    // notify the container (signal PropertyChanged).
    virtual QString FannerSet() const = 0;  // [""] kept and saved only
    virtual void setFannerSet(const QString& v) = 0;
    virtual QString FenJiNo() const = 0;  // ["1"] units of a round, "1,3,5"
    virtual void setFenJiNo(const QString& v) = 0;
    virtual quint8 Orders() const = 0;  // [0] kept and saved only
    virtual void setOrders(quint8 v) = 0;
    virtual QString SysParameter() const = 0;  // ["0"] kept and saved only
    virtual void setSysParameter(const QString& v) = 0;
    virtual quint8 WorkFJ() const = 0;  // [0] the unit in hand
    virtual void setWorkFJ(quint8 v) = 0;
    virtual qint16 ComPort() const = 0;         // [1] port number, a device by the settings
    virtual void setComPort(qint16 v) = 0;      // closes an open port; cePortBusy if refused
    virtual qint32 WaitAnswerTime() const = 0;  // [60] measuring time in seconds
    virtual void setWaitAnswerTime(qint32 v) = 0;
    virtual qint32 NextFjTime() const = 0;  // [7] kept and saved only
    virtual void setNextFjTime(qint32 v) = 0;
    virtual bool Wireless() const = 0;  // [false] longer time-outs and waits
    virtual void setWireless(bool v) = 0;
    virtual QString AppPath() const = 0;  // [""] folder of the trace file Cwsj.Lis
    virtual void setAppPath(const QString& v) = 0;

    // Ends whatever runs and closes the port.
    virtual void clos() = 0;
    // Starts a measurement round over FenJiNo and returns at once; the first
    // command byte goes out after the 5 s pause every command byte has, and
    // `sent` runs then (never when the round has been ended before). Returns
    // false, with the reason in *error, when FenJiNo is not a list of unit
    // numbers.
    virtual bool DataGather(QString* error = nullptr, std::function<void()> sent = {}) = 0;
    // Writes the address table bs into the unit in WorkFJ, then verifies it;
    // returns at once, its first command byte goes out after the pause.
    // Returns false, with the reason in *error and nothing done, for a table
    // longer than 32763 bytes (its frame could not carry it).
    virtual bool Init(const common::ByteArray& bs, QString* error = nullptr) = 0;
    // Loop-back test of the serial line (a plug joins send and receive).
    virtual void CheckComm() = 0;
    // The host unit's self-test.
    virtual void CheckMain() = 0;
    // Self-test of the unit whose number FenJiNo holds. Returns false, with
    // the reason in *error and nothing sent, when that is not a unit 1-32.
    virtual bool CheckSub(QString* error = nullptr) = 0;
    // Copies the received bytes into returnData and leaves one byte 0 behind.
    virtual void GetData(common::ByteArray& returnData) = 0;
    // From inside an OnComm handler: the handler's wait of `seconds` (as
    // WaitSeconds counts them) with nothing on the stack. `step`, the
    // handler's code after the wait, runs when they are over, and only then
    // does the exchange that raised the event go on (an exchange ended
    // meanwhile stays ended; the step still runs). Outside a handler, `step`
    // runs after the wait.
    virtual void waitThen(std::int16_t seconds, std::function<void()> step) = 0;
    // The protocol state (a CommState value), for drivers and diagnostics:
    // e.g. a ceSented in csInitCheckFoot is the verify command's.
    virtual int commState() const = 0;
    // A data frame the round refused is told only in its last pass: until
    // then (also once the round has been ended early) the event it will be
    // told with, ceSumError or ceDataError, for a host that names what such
    // a round left undone; 0 when no frame of `unit` waits to be told.
    virtual int refusedReply(quint8 unit) const = 0;

    // The property bag: only values that differ from their defaults.
    virtual QVariantMap saveProperties() const = 0;
    virtual void loadProperties(const QVariantMap& bag) = 0;

    // Connects handler(ComEven) to OnComm with a direct connection.
    virtual QMetaObject::Connection connectOnComm(QObject* context,
                                                  std::function<void(int)> handler) = 0;
};

}  // namespace zeda

#define ZedaInterface_iid "velk.ZEDA/1.0"
Q_DECLARE_INTERFACE(zeda::ZedaInterface, ZedaInterface_iid)

namespace zeda {
inline ZedaInterface* asZeda(QObject* o) {
    return qobject_cast<ZedaInterface*>(o);
}
}  // namespace zeda
