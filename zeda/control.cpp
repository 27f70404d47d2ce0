/*
 * Passes the host's property puts, initialisation and property bags through to the protocol
 * engine, and turns the engine's callbacks into this control's Qt signals. The engine holds every
 * property value; the control keeps none of its own.
 */
#include "zeda/control.h"

namespace zeda {

ZedaControl::ZedaControl(QObject* parent) : QObject(parent), engine_(this) {
    // Engine events and property notices reach hosts as OnComm and PropertyChanged.
    engine_.raiseEvent = [this](int ev) { emit OnComm(ev); };
    engine_.propertyChanged = [this](const char* name) {
        emit PropertyChanged(QString::fromLatin1(name));
    };
}

void ZedaControl::setFannerSet(const QString& v) {
    engine_.props().FannerSet = v;
    emit PropertyChanged("FannerSet");
}
void ZedaControl::setFenJiNo(const QString& v) {
    engine_.props().FenJiNo = v;
    emit PropertyChanged("FenJiNo");
}
void ZedaControl::setOrders(quint8 v) {
    engine_.props().Orders = v;
    emit PropertyChanged("Orders");
}
void ZedaControl::setSysParameter(const QString& v) {
    engine_.props().SysParameter = v;
    emit PropertyChanged("SysParameter");
}
void ZedaControl::setWaitAnswerTime(qint32 v) {
    engine_.props().WaitAnswerTime = v;
    emit PropertyChanged("WaitAnswerTime");
}
void ZedaControl::setNextFjTime(qint32 v) {
    engine_.props().NextFjTime = v;
    emit PropertyChanged("NextFjTime");
}

bool ZedaControl::Init(const common::ByteArray& bs, QString* error) {
    // Copies the bytes into a QByteArray, the form the engine's Init takes.
    const QByteArray table(reinterpret_cast<const char*>(bs.bytes.data()),
                           qsizetype(bs.bytes.size()));
    return engine_.Init(table, error);
}

QVariantMap ZedaControl::saveProperties() const {
    return zeda::saveProperties(engine_.props());
}

void ZedaControl::loadProperties(const QVariantMap& bag) {
    qint16 port = 1;
    Properties p = zeda::loadProperties(bag, &port);
    // The bag's values replace all others, but the app path and the current port are kept, so the
    // port changes only through setComPort below, and only when the bag's port differs.
    p.AppPath = engine_.props().AppPath;  // never part of the bag
    p.ComPort = engine_.props().ComPort;  // goes through the port below
    engine_.props() = p;
    if (port != engine_.props().ComPort) engine_.setComPort(port);
}

QMetaObject::Connection ZedaControl::connectOnComm(QObject* context,
                                                   std::function<void(int)> handler) {
    // With a direct connection the handler runs inside the emit; the context only ends the
    // connection when it is destroyed.
    return connect(this, &ZedaControl::OnComm, context, std::move(handler), Qt::DirectConnection);
}

}  // namespace zeda
