// modemsim: a dial-up modem on a pseudo-terminal.
//
//   modemsim [--dial NUMBER=RESULT]... [--default RESULT] [--verbose]
//
// Prints the device path on the first line of standard output, then serves
// until it is interrupted. RESULT is a result code such as "BUSY",
// "NO CARRIER", "NO ANSWER", "NO DIALTONE" or "CONNECT 2400".
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <csignal>
#include <cstdio>

#include "tools/modemsim/modem_sim.h"
#include "tools/simsupport/help_request.h"
#include "tools/simsupport/stop_signals.h"

namespace {

constexpr const char* kUsage =
    "usage: modemsim [--dial NUMBER=RESULT]... [--default RESULT] [--verbose]\n"
    "       modemsim --help\n"
    "Prints the device path of a simulated modem, then serves until interrupted.\n"
    "RESULT is a result code such as BUSY, \"NO CARRIER\" or \"CONNECT 2400\".\n";

int usage(const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty()) err << "modemsim: " << why << "\n";
    err << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (simsupport::helpRequested(argc, argv)) return simsupport::printUsage(kUsage);
    QCoreApplication app(argc, argv);
    modemsim::ModemSim sim;
    bool verbose = false;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--verbose") {
            verbose = true;
        } else if ((a == "--dial" || a == "--default") && i + 1 < args.size()) {
            const QString v = args[++i];
            if (a == "--default") {
                sim.setDefaultDialResult(v);
                continue;
            }
            const int eq = v.indexOf('=');
            if (eq <= 0) return usage("bad value for --dial: " + v);
            sim.setDialResult(v.left(eq), v.mid(eq + 1));
        } else {
            return usage("unknown argument " + a);
        }
    }
    QString error;
    if (!sim.open(&error)) {
        QTextStream(stderr) << "modemsim: " << error << "\n";
        return 1;
    }
    std::printf("%s\n", qPrintable(sim.devicePath()));
    std::fflush(stdout);
    if (verbose) {
        QObject::connect(&sim, &modemsim::ModemSim::commandReceived, [](const QString& line) {
            std::fprintf(stderr, "<- %s\n", qPrintable(line));
        });
    }
    simsupport::onStopSignal(&app, &QCoreApplication::quit);
    const int rc = app.exec();
    sim.close();
    return rc;
}
