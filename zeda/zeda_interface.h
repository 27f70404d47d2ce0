// What a host needs to drive the serial-protocol control "velk.ZEDA" without
// linking it: the event values, their names and the typed interface. The host
// gets an instance from platform::createControl("velk.ZEDA") and casts it with
// zeda::asZeda(); the control is also a QObject with Q_PROPERTYs and the signal
// OnComm(int), for hosts that prefer the meta-object system.
//
// OnComm is delivered synchronously (a direct connection): the host's handler
// runs to its end before the control goes on, and it may call GetData, clos or
// start a new exchange from inside the handler.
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

inline const char* commEventName(int value) {
    switch (value) {
        case ceSented: return "ceSented";
        case ceFJOverflow: return "ceFJOverflow";
        case ceCommandError: return "ceCommandError";
        case cePortError: return "cePortError";
        case cePortBusy: return "cePortBusy";
        case ceTimeout: return "ceTimeout";
        case ceErrorFJNum: return "ceErrorFJNum";
        case ceQuerying: return "ceQuerying";
        case ceDataError: return "ceDataError";
        case ceSumError: return "ceSumError";
        case ceFJError: return "ceFJError";
        case ceReady: return "ceReady";
        case ceDeviceOk: return "ceDeviceOk";
        case ceDeviceError: return "ceDeviceError";
        case ceDataReceived: return "ceDataReceived";
        case cefinished: return "cefinished";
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
    virtual qint16 ComPort() const = 0;  // [1] port number, a device by the settings
    virtual void setComPort(qint16 v) = 0;  // closes an open port; cePortBusy if refused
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
    // Starts a measurement round over FenJiNo; returns once the first command
    // byte is out (events keep running meanwhile). Returns false, with the
    // reason in *error, when FenJiNo is not a list of unit numbers.
    virtual bool DataGather(QString* error = nullptr) = 0;
    // Copies the received bytes into returnData and leaves one byte 0 behind.
    virtual void GetData(common::ByteArray& returnData) = 0;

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
inline ZedaInterface* asZeda(QObject* o) { return qobject_cast<ZedaInterface*>(o); }
}  // namespace zeda
