// The backend of a line that is always up (LAN, VPN, tests): one connection
// in the connected state, a dial-up server that is always on, and nothing to
// start or hang up.
#pragma once

#include "CallLine/dialup/dialup_backend.h"

namespace tarvisol {

class NoneBackend : public DialUpBackend {
public:
    bool listConnections(QList<DialConnection>* out) override {
        *out = {DialConnection{QStringLiteral("always-up"), QString(), kConnectedState}};
        return true;
    }
    bool hangUp(const DialConnection&, QString*) override { return true; }
    bool startDialer(const QString&, const QString&, QString*) override { return true; }
    bool dialerRunning() override { return false; }
    bool dialInServerOn() override { return true; }
    bool startDialInServer(QString*) override { return true; }
    bool dialInServerRunning() override { return true; }
};

}  // namespace tarvisol
