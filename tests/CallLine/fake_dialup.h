// A scripted dial-up backend: the test sets what the system would answer and
// reads back what the control asked of it. The dial-up server is on exactly
// when the run key it holds lists the server, as on the original system.
#pragma once

#include <QStringList>

#include "CallLine/dialup/dialup_backend.h"
#include "CallLine/run_key.h"

namespace calllinetest {

struct FakeDialUp : tarvisol::DialUpBackend {
    // Connections.
    bool listOk = true;
    QList<tarvisol::DialConnection> connections;
    QStringList leftUp;  // the names of those whose hang-up fails
    void lineUp() { connections = {{"ppp0", "tumy", tarvisol::kConnectedState}}; }

    // The dialer.
    bool dialerStarts = true;
    bool dialerRuns = false;

    // The dial-in server.
    QList<tarvisol::RegistryValue> runKey;
    bool dialInStarts = true;
    bool dialInRuns = false;
    void serverOn() { runKey = {{"Remote Access", tarvisol::REG_SZ, "rnaapp.exe"}}; }

    // What the control asked, in order.
    QStringList calls;

    bool listConnections(QList<tarvisol::DialConnection>* out) override {
        if (!listOk) return false;
        *out = connections;
        return true;
    }
    bool hangUp(const tarvisol::DialConnection& c, QString* error) override {
        calls << "hangUp " + c.name;
        if (!leftUp.contains(c.name)) return true;
        if (error) *error = c.name + " left up";
        return false;
    }
    bool startDialer(const QString& entry, const QString& number, QString* error) override {
        calls << "dial " + entry + " " + number;
        if (!dialerStarts && error) *error = "no dialer";
        return dialerStarts;
    }
    bool dialerRunning() override { return dialerRuns; }
    bool dialInServerOn() override {
        return tarvisol::listsDialUpServer(tarvisol::RunKeyListing(runKey));
    }
    bool startDialInServer(QString* error) override {
        calls << "dial-in";
        if (!dialInStarts && error) *error = "no dial-in server";
        return dialInStarts;
    }
    bool dialInServerRunning() override { return dialInRuns; }
};

}  // namespace calllinetest
