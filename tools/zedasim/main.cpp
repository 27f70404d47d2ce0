// zedasim: a host unit and its extension units on a pseudo-terminal.
//
//   zedasim [--link PATH] [--station FOLDER] [--units LIST] [--words UNIT=W,W,...] [--payload
//   UNIT=HEX]
//           [--present-from UNIT=K] [--silent UNIT=K] [--corrupt UNIT=K] [--empty UNIT=K]
//           [--nak-unit-list K] [--bad-presence-sum] [--short-presence]
//           [--wrong-ack K[=BYTE]] [--silent-command K] [--trickle] [--delay MS] [--split-ack MS]
//           [--babble K] [--hang-up K]
//           [--nak-init K] [--init-ack-alone] [--init-bad-sum] [--init-answer UNIT=HEX]
//           [--verify-byte BYTE] [--loop-back] [--main-answer BYTE]
//           [--self-test UNIT=HEX] [--self-test-bad-sum UNIT] [--self-test-silent UNIT] [--verbose]
//
// K and MS are whole numbers above 0, K counting messages from 1 (command
// bytes and frames alike); BYTE is one or two hex digits. --self-test gives
// the report's bytes before its checksum (fewer than 7 make a short report).
// The command line is checked whole before anything starts (options.h).
// Prints the device path on the first line of standard output, then serves
// until it is interrupted; one that cannot print it ends at once, status 1.
// --units names the present units (default 1 to 32).
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "tools/cli/tool_args.h"
#include "tools/cli/tool_output.h"
#include "tools/cli/tool_settings.h"
#include "tools/demorun/station_words.h"
#include "tools/simsupport/stop_signals.h"
#include "tools/zedasim/host_unit_sim.h"
#include "tools/zedasim/options.h"

namespace {

constexpr const char* kTool = "zedasim";

}  // namespace

int main(int argc, char** argv) {
    if (toolcli::helpRequested(argc, argv)) return toolcli::printUsage(zedasim::usageText());
    const zedasim::ParseResult parsed = zedasim::parseArguments(toolcli::arguments(argc, argv));
    if (!parsed.options) return toolcli::usageError(kTool, parsed.error, zedasim::usageText());
    const zedasim::Options& o = *parsed.options;

    QCoreApplication app(argc, argv);
    // Leave cleanly on SIGINT/SIGTERM, so the link is removed: set before the
    // device line, which is what a script waits for before it may stop us.
    simsupport::onStopSignal(&app, &QCoreApplication::quit);
    zedasim::HostUnitSim sim;
    for (const zedasim::Step& step : o.steps) {
        if (step.apply) {
            step.apply(sim);
            continue;
        }
        if (!toolcli::useSettings(kTool, QDir(step.station).filePath("orva.ini"),
                                  toolcli::StationFolder::Needed))
            return toolcli::kUsageError;
        QString why;
        if (!demorun::useStationWords(sim, step.station, &why)) {
            toolcli::tell(kTool, why);
            return 1;
        }
    }

    QString error;
    if (!sim.open(&error)) {
        toolcli::tell(kTool, error);
        return 1;
    }
    if (!o.link.isEmpty() && !sim.makeLink(o.link, &error)) {
        toolcli::tell(kTool, error);
        return 1;
    }
    // A script serves itself of the device line: a simulator whose line did
    // not reach it must not serve silently (its link goes with it).
    toolcli::Output out(kTool);
    out.line(sim.devicePath());
    if (!out.whole()) {
        sim.close();
        return toolcli::kOutputFailed;
    }
    if (o.verbose) {
        QObject::connect(&sim, &zedasim::HostUnitSim::messageReceived, [](const QByteArray& m) {
            std::fprintf(stderr, "<- %s\n", m.toHex(' ').constData());
        });
    }

    const int rc = app.exec();
    sim.close();
    return rc;
}
