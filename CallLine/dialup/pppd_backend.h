// The backend on Debian's ppp. A ppp interface that is up and running is a
// connected dial-up connection; `pon ENTRY` dials an entry of /etc/ppp/peers
// and `poff ENTRY` hangs it up (its status awaited: poff only tells pppd to
// end the link); the dial-in server is the program and
// arguments of the setting callline/dialInCommand. Every program starts from
// an argument list, never through a shell.
//
// The dialer runs as `pon ENTRY updetach set TELEPHONE=NUMBER`, with
// TELEPHONE=NUMBER in its environment too: pppd stays in the foreground while
// it dials and leaves it once the link is up, so "the dialer still runs"
// means "the dial is under way". The entry's connect line takes the number
// from the environment variable TELEPHONE (pppd's own scripts get it through
// its `set` option, the connect line through pppd's environment).
#pragma once

#include <QStringList>
#include <memory>

#include "CallLine/dialup/dialup_backend.h"

namespace tarvisol {

// What the pppd backend asks of the system; a fake stands in for it in tests.
class PppSystem {
public:
    struct Link {
        QString interface;  // "ppp0"
        bool up = false;
        bool running = false;
        QString entry;  // the peers entry its pppd was called with, when known
    };

    virtual ~PppSystem() = default;
    // Starts program (a name from PATH, or a path) with args as a process
    // of its own, its environment with `env` ("NAME=VALUE") added; its id in
    // *pid. False, with the reason in the keeper's words, when the program
    // is not there ("找不到程序 pon…") or cannot be started.
    virtual bool start(const QString& program, const QStringList& args, const QStringList& env,
                       qint64* pid, QString* error) = 0;
    // Runs program with args to its end, for at most kRunSeconds. True when
    // it ended with status 0; else false, with why in the keeper's words (not
    // there, could not start, its status, not ended in time: then stopped).
    virtual bool run(const QString& program, const QStringList& args, QString* error) = 0;
    static constexpr int kRunSeconds = 10;
    virtual bool running(qint64 pid) = 0;
    virtual QList<Link> pppLinks() = 0;
};

// The real system: detached processes, the network interfaces, and the
// pid files pppd leaves in /run.
std::unique_ptr<PppSystem> makeRealPppSystem();

class PppdBackend : public DialUpBackend {
public:
    PppdBackend(QStringList dialInCommand, std::unique_ptr<PppSystem> system);

    bool listConnections(QList<DialConnection>* out) override;
    bool hangUp(const DialConnection& c, QString* error) override;
    bool startDialer(const QString& entry, const QString& number, QString* error) override;
    bool dialerRunning() override;
    bool dialInServerOn() override;
    bool startDialInServer(QString* error) override;
    bool dialInServerRunning() override { return dialInServerOn(); }

    static constexpr char kNumberVariable[] = "TELEPHONE";

private:
    QStringList dialInCommand_;
    std::unique_ptr<PppSystem> system_;
    qint64 dialerPid_ = 0;
    qint64 dialInPid_ = 0;
};

}  // namespace tarvisol
