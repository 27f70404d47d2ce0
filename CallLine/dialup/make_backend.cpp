/*
 * Maps the callline/dialup setting to a backend: "none" gives a NoneBackend, and "pppd" gives a
 * PppdBackend over the real system. Any other name gives a backend that refuses every start and
 * hang-up with the reason that is also written to error.
 */
#include "CallLine/dialup/dialup_backend.h"
#include "CallLine/dialup/none_backend.h"
#include "CallLine/dialup/pppd_backend.h"
#include "CallLine/line_settings.h"

namespace tarvisol {

namespace {

// The setting names no backend: nothing is listed, nothing starts, and each
// start says why.
class UnavailableBackend : public DialUpBackend {
public:
    explicit UnavailableBackend(QString why) : why_(std::move(why)) {}
    bool listConnections(QList<DialConnection>*) override { return false; }
    bool hangUp(const DialConnection&, QString* error) override { return refuse(error); }
    bool startDialer(const QString&, const QString&, QString* error) override {
        return refuse(error);
    }
    bool dialerRunning() override { return false; }
    bool dialInServerOn() override { return false; }
    // When WaitLin_Timer starts the dial-in server at step 0, this refusal makes cannotStart stop
    // the tick and raise LineErr with why_ once.
    bool startDialInServer(QString* error) override { return refuse(error); }
    bool dialInServerRunning() override { return false; }

private:
    bool refuse(QString* error) const {
        if (error) *error = why_;
        return false;
    }
    QString why_;
};

}  // namespace

// Names are compared exactly, so "PPPD" or " pppd" falls through to the unknown case.
// LineEngine::backend() passes a null error, so the host hears the reason only from a refused
// call.
std::unique_ptr<DialUpBackend> makeDialUpBackend(const QString& name, QString* error) {
    if (name == QLatin1String(kBackendNone)) return std::make_unique<NoneBackend>();
    if (name == QLatin1String(kBackendPppd))
        return std::make_unique<PppdBackend>(readLineSettings().dialInCommand, makeRealPppSystem());
    const QString why =
        QStringLiteral("未知的拨号方式“%1”（callline/dialup 只能是 pppd 或 none）").arg(name);
    if (error) *error = why;
    return std::make_unique<UnavailableBackend>(why);
}

}  // namespace tarvisol
