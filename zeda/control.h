// The control "velk.ZEDA" as a host sees it: a QObject with the control's
// properties, its methods and its one event OnComm, implementing the typed
// ZedaInterface. All protocol work is the engine's (protocol.h).
#pragma once

#include <QObject>
#include <QSize>

#include "zeda/protocol.h"
#include "zeda/zeda_interface.h"

namespace zeda {

// Every getter reads the engine's property set, so values put straight into the engine show here
// too. Puts differ: most set the value and emit PropertyChanged, WorkFJ, ComPort and AppPath go
// through the engine's setters, and Wireless is set with no signal.
class ZedaControl : public QObject, public ZedaInterface {
    Q_OBJECT
    Q_INTERFACES(zeda::ZedaInterface)
    Q_PROPERTY(QString FannerSet READ FannerSet WRITE setFannerSet)
    Q_PROPERTY(QString FenJiNo READ FenJiNo WRITE setFenJiNo)
    Q_PROPERTY(quint8 Orders READ Orders WRITE setOrders)
    Q_PROPERTY(QString SysParameter READ SysParameter WRITE setSysParameter)
    Q_PROPERTY(quint8 WorkFJ READ WorkFJ WRITE setWorkFJ DESIGNABLE false)
    Q_PROPERTY(qint16 ComPort READ ComPort WRITE setComPort)
    Q_PROPERTY(qint32 WaitAnswerTime READ WaitAnswerTime WRITE setWaitAnswerTime)
    Q_PROPERTY(qint32 NextFjTime READ NextFjTime WRITE setNextFjTime)
    Q_PROPERTY(bool Wireless READ Wireless WRITE setWireless)
    Q_PROPERTY(QString AppPath READ AppPath WRITE setAppPath)

public:
    explicit ZedaControl(QObject* parent = nullptr);

    // The control draws nothing; hosts keep it out of sight. Its extent is
    // fixed, whatever size a container asks for.
    static QSize extentTwips() { return {1035, 915}; }

    QString FannerSet() const override { return engine_.props().FannerSet; }
    void setFannerSet(const QString& v) override;
    QString FenJiNo() const override { return engine_.props().FenJiNo; }
    void setFenJiNo(const QString& v) override;
    quint8 Orders() const override { return engine_.props().Orders; }
    void setOrders(quint8 v) override;
    QString SysParameter() const override { return engine_.props().SysParameter; }
    void setSysParameter(const QString& v) override;
    // WorkFJ is hidden from designers (DESIGNABLE false); its put is left to the engine.
    quint8 WorkFJ() const override { return engine_.props().WorkFJ; }
    void setWorkFJ(quint8 v) override { engine_.setWorkFJ(v); }
    qint16 ComPort() const override { return engine_.props().ComPort; }
    void setComPort(qint16 v) override { engine_.setComPort(v); }
    qint32 WaitAnswerTime() const override { return engine_.props().WaitAnswerTime; }
    void setWaitAnswerTime(qint32 v) override;
    qint32 NextFjTime() const override { return engine_.props().NextFjTime; }
    void setNextFjTime(qint32 v) override;
    bool Wireless() const override { return engine_.props().Wireless; }
    // Wireless is stored directly and announces no change.
    void setWireless(bool v) override { engine_.props().Wireless = v; }
    QString AppPath() const override { return engine_.props().AppPath; }
    void setAppPath(const QString& v) override { engine_.setAppPath(v); }

    // Q_INVOKABLE lets a host call clos, CheckComm, CheckMain and CheckSub by name through the
    // meta-object system.
    Q_INVOKABLE void clos() override { engine_.clos(); }
    // The optional sent callback is handed to the engine unchanged; the result and the error text
    // are the engine's.
    bool DataGather(QString* error = nullptr, std::function<void()> sent = {}) override {
        return engine_.DataGather(error, std::move(sent));
    }
    bool Init(const common::ByteArray& bs, QString* error = nullptr) override;
    Q_INVOKABLE void CheckComm() override { engine_.CheckComm(); }
    Q_INVOKABLE void CheckMain() override { engine_.CheckMain(); }
    Q_INVOKABLE bool CheckSub(QString* error = nullptr) override { return engine_.CheckSub(error); }
    void GetData(common::ByteArray& returnData) override { engine_.GetData(returnData); }
    // Runs step after the given seconds, as the engine times them.
    void waitThen(std::int16_t seconds, std::function<void()> step) override {
        engine_.waitThen(seconds, std::move(step));
    }
    int commState() const override { return engine_.state(); }
    int refusedReply(quint8 unit) const override { return engine_.refusedReply(unit); }

    // The bag round trip is done by zeda's free functions over the engine's property set.
    QVariantMap saveProperties() const override;
    void loadProperties(const QVariantMap& bag) override;

    QMetaObject::Connection connectOnComm(QObject* context,
                                          std::function<void(int)> handler) override;

    // Direct access to the engine: changes made through it bypass this control's setters and their
    // PropertyChanged signals.
    Protocol& engine() { return engine_; }

signals:
    // Emitted for each event the engine raises; connectOnComm attaches a handler that runs inside
    // the emit.
    void OnComm(int ComEven);
    // A put that a designer would save (all but Wireless and AppPath).
    void PropertyChanged(const QString& name);

private:
    // The control's one data member; every property and method goes through it.
    Protocol engine_;
};

}  // namespace zeda
