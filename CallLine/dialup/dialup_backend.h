// The dial-up side of the control: what remote access, the dial-up dialogs
// and the dial-up server were to it, as one small interface. Three backends:
// `pppd` (Debian's ppp, the default), `none` (a line that is always up: LAN,
// VPN, tests) and a fake in the tests. Nothing here sees a shell.
#pragma once

#include <QList>
#include <QString>
#include <memory>

namespace tarvisol {

// The state a connected dial-up connection reports.
inline constexpr int kConnectedState = 0x2000;

struct DialConnection {
    QString name;   // what identifies it to hangUp (a ppp interface, say)
    QString entry;  // the connection entry it was dialled from, when known
    int state = 0;  // kConnectedState once it is up
};

class DialUpBackend {
public:
    virtual ~DialUpBackend() = default;

    // The dial-up connections in the order the system lists them; false when
    // they cannot be listed.
    virtual bool listConnections(QList<DialConnection>* out) = 0;
    // Asks the system to hang one up, and waits for its answer, not for the
    // line to go down. False, with the reason in the keeper's words, when
    // the connection is left up: it cannot be asked (not ours to hang up, no
    // program to ask with) or the program refused.
    virtual bool hangUp(const DialConnection& c, QString* error) = 0;

    // Starts the dialer of `entry` for `number` (one argument, already checked
    // against the dial-string rule). False, with the reason, when it cannot start.
    virtual bool startDialer(const QString& entry, const QString& number, QString* error) = 0;
    // True while the dialer started last still runs (the dial is under way).
    virtual bool dialerRunning() = 0;

    // True when the dial-up server answers calls.
    virtual bool dialInServerOn() = 0;
    // Starts the dial-in server. False, with the reason, when it cannot start.
    virtual bool startDialInServer(QString* error) = 0;
    // True while the dial-in server started last still runs.
    virtual bool dialInServerRunning() = 0;
};

// Backend names of the setting callline/dialup.
inline constexpr char kBackendPppd[] = "pppd";
inline constexpr char kBackendNone[] = "none";

// The backend of that name. An unknown name gives the reason and a backend
// that lists nothing and starts nothing, saying why.
std::unique_ptr<DialUpBackend> makeDialUpBackend(const QString& name, QString* error);

}  // namespace tarvisol
