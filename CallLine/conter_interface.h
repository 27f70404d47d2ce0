// What a host needs to drive the remote-line control "Tarvisol.Conter"
// without linking it. The host gets an instance from
// platform::createControl("Tarvisol.Conter", parentWidget) and casts it with
// tarvisol::asConter(); the control is also a QWidget with Q_PROPERTYs
// (LineName, TelpheName), invokable methods and the signals LineOk() and
// LineErr(), for hosts that prefer the meta-object system.
//
// A host sets LineName (and TelpheName, or lets CallLin ask for the number),
// calls CallLin to call or WaitLine to answer, waits for LineOk, and calls
// ClosLJ to hang up. LineErr says the line is down: the link was reset, the
// answerer could not listen, or the dialer or dial-in server could not be
// started (lastLineError() says why). Both events are
// delivered synchronously: the host's handler runs to its end before the
// control goes on.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace tarvisol {

inline constexpr const char* kProgId = "Tarvisol.Conter";

class ConterInterface {
public:
    virtual ~ConterInterface() = default;

    // The members in the order of the control's interface.
    // Starts the caller: asks for the number when TelpheName is empty and no
    // dial-up connection is up, dials LineName if need be, then connects.
    virtual QVariant CallLin() = 0;
    virtual QString TelpheName() const = 0;            // [""] number to dial
    virtual void setTelpheName(const QString& v) = 0;  // notifies the host
    // Starts the answerer: switches the dial-in server on, then listens.
    virtual QVariant WaitLine() = 0;
    virtual QString LineName() const = 0;            // ["tumy"] connection entry
    virtual void setLineName(const QString& v) = 0;  // notifies the host
    // Hangs up every dial-up connection; lastLineError() then names each one
    // it left up, and is empty when it left none.
    virtual QVariant ClosLJ() = 0;

    // Why the last thing that failed failed, for the host and technicians.
    virtual QString lastLineError() const = 0;
    // Drops the link with a reset, as a crashed peer would (test peers).
    virtual void abortLink() = 0;

    // The property bag: only values that differ from their defaults.
    virtual QVariantMap saveProperties() const = 0;
    virtual void loadProperties(const QVariantMap& bag) = 0;

    // Connect handlers to LineOk and LineErr with a direct connection.
    virtual QMetaObject::Connection connectLineOk(QObject* context,
                                                  std::function<void()> handler) = 0;
    virtual QMetaObject::Connection connectLineErr(QObject* context,
                                                   std::function<void()> handler) = 0;
};

}  // namespace tarvisol

#define ConterInterface_iid "Tarvisol.Conter/1.0"
Q_DECLARE_INTERFACE(tarvisol::ConterInterface, ConterInterface_iid)

namespace tarvisol {
inline ConterInterface* asConter(QObject* o) {
    return qobject_cast<ConterInterface*>(o);
}
}  // namespace tarvisol
