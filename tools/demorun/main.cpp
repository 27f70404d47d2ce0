// orva-demo-run [FOLDER]
//
// Starts the station on a demo depot without hardware: writes the sample
// station folder when it is not there yet (default: the user's data folder,
// orva-demo), attaches the host-unit simulator on a pseudo-terminal through the
// link that the demo's port setting names (station/ttyHOST), and runs the
// station program on that folder's settings until it ends. Real port
// mappings are never touched: the demo has its own settings file.
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTextStream>
#include <csignal>

#include "platform/settings.h"
#include "tools/demo/demo_station.h"
#include "tools/demorun/station_words.h"
#include "tools/simsupport/help_request.h"
#include "tools/simsupport/stop_signals.h"
#include "tools/zedasim/host_unit_sim.h"

namespace {

constexpr const char* kUsage =
    "usage: orva-demo-run [FOLDER]\n"
    "       orva-demo-run --help\n"
    "Runs the station on the demo depot in FOLDER (written first when it is not\n"
    "there; default: orva-demo in the user's data folder) with the host-unit\n"
    "simulator on a pseudo-terminal, until the station ends.\n";

int fail(const QString& why) {
    QTextStream(stderr) << "orva-demo-run: " << why << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (simsupport::helpRequested(argc, argv)) return simsupport::printUsage(kUsage);
    QApplication app(argc, argv);  // the demo pictures are drawn with QPainter
    const QStringList args = app.arguments().mid(1);
    if (args.size() > 1 || (args.size() == 1 && args[0].startsWith('-'))) {
        QTextStream(stderr) << kUsage;
        return 2;
    }
    const QString folder =
        args.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/orva-demo"
            : QFileInfo(args[0]).absoluteFilePath();
    const QString ini = QDir(folder).filePath("orva.ini");

    try {
        if (!QFileInfo::exists(ini)) {
            QTextStream(stdout) << "writing the demo depot into " << folder << "\n";
            demo::writeDemoStation(folder, demo::StationOptions{});
        }
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }

    zedasim::HostUnitSim sim;
    QString error;
    int port = 1;
    if (!demorun::useStationWords(sim, folder, &error, &port)) return fail(error);
    if (!sim.open(&error)) return fail(error);
    const auto& settings = platform::Settings::instance();
    const QString link = settings.portDevice(port < 1 ? 1 : port);
    if (!sim.makeLink(link, &error)) return fail(error);
    QTextStream(stdout) << "host-unit simulator on " << sim.devicePath() << " (" << link << ")\n";
    QTextStream(stdout).flush();

    QProcess station;
    station.setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(&station, &QProcess::finished, &app, [&](int code) { app.exit(code); });
    QObject::connect(&station, &QProcess::errorOccurred, &app, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) app.exit(fail("cannot start the station program"));
    });
    // A signal ends the station and the simulator cleanly (the link is removed).
    simsupport::onStopSignal(&app, [&] {
        station.terminate();
        if (!station.waitForFinished(5000)) station.kill();
        app.exit(130);
    });
    station.start(QDir(QCoreApplication::applicationDirPath()).filePath("orva"),
                  {"--settings", ini});
    const int code = app.exec();
    sim.close();
    return code;
}
