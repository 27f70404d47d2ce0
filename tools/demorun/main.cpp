// orva-demo-run [FOLDER]
//
// Starts the station on a demo depot without hardware: writes the sample
// station folder when it is not there yet (default: the user's data folder,
// orva-demo), attaches the host-unit simulator on a pseudo-terminal through the
// link that the demo's port setting names (station/ttyHOST), and runs the
// station program on that folder's settings until it ends. Real port
// mappings are never touched: the demo has its own settings file.
//
// The command line and the settings are read before the application object,
// so --help, a usage error and a settings file it cannot use need no display.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include "platform/display_reach.h"
#include "platform/settings.h"
#include "tools/cli/tool_args.h"
#include "tools/cli/tool_settings.h"
#include "tools/demo/demo_station.h"
#include "tools/demorun/station_words.h"
#include "tools/simsupport/stop_signals.h"
#include "tools/zedasim/host_unit_sim.h"

namespace {

constexpr const char* kTool = "orva-demo-run";

const QString kUsage = QStringLiteral(
    "用法：orva-demo-run [文件夹]\n"
    "      orva-demo-run --help\n"
    "在“文件夹”的示范站点上运行站点程序 orva，主机模拟器接在伪终端上（经站点的\n"
    "station/ttyHOST），直到站点程序结束。文件夹里还没有 orva.ini 时先写好示范站点；\n"
    "默认的文件夹是用户数据文件夹中的 orva-demo。需要图形界面。\n"
    "退出状态：站点程序的退出状态；1 无法准备示范站点或模拟器，或者没有图形界面；\n"
    "2 用法错误，或设置文件不能使用；130 被信号中断\n");

int fail(const QString& why) {
    toolcli::tell(kTool, why);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (toolcli::helpRequested(argc, argv)) return toolcli::printUsage(kUsage);
    const toolcli::Arguments args = toolcli::readArguments(toolcli::arguments(argc, argv), {});
    if (!args.ok()) return toolcli::usageError(kTool, args.error(), kUsage);
    if (args.words().size() > 1)
        return toolcli::usageError(kTool, toolcli::extraArgument(args.words()[1]), kUsage);
    const QString folder =
        args.words().isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/orva-demo"
            : QFileInfo(args.words().first()).absoluteFilePath();
    const QString ini = QDir(folder).filePath("orva.ini");
    // A folder someone else could change would let them choose what the
    // station runs: neither written into nor run from.
    if (const QString foreign = demo::foreignFolder(folder); !foreign.isEmpty())
        return fail(foreign);
    // A demo already there runs on its own settings; a new one is keyed from
    // the default file's, which must parse as the station would have it.
    const bool written = QFileInfo::exists(ini);
    if (written ? !toolcli::useSettings(kTool, ini, toolcli::StationFolder::Needed)
                : !toolcli::useSettings(kTool, std::nullopt))
        return toolcli::kUsageError;
    // Somebody's file or folder stays untouched: said before anything is
    // printed, and without a display.
    const demo::SampleFolder place =
        written ? demo::SampleFolder::Free : demo::sampleFolder(folder);
    if (place == demo::SampleFolder::NotAFolder)
        return fail(QStringLiteral("%1 不是文件夹，无法在那里写示范站点").arg(folder));
    if (place == demo::SampleFolder::NotEmpty)
        return fail(
            QStringLiteral("%1 不是空文件夹，又没有 orva.ini：不在那里写示范站点").arg(folder));
    // The station is a desktop program; without a screen Qt would abort it
    // (and this tool first).
    if (const QString noScreen = platform::displayProblem(argc, argv); !noScreen.isEmpty())
        return fail(noScreen + QStringLiteral("，无法运行站点程序"));

    platform::GuiStartGuard starting(kTool, platform::qtPlatformName(argc, argv));
    QGuiApplication app(argc, argv);  // the demo pictures are drawn with QPainter
    starting.done();
    if (!written) {
        try {
            QTextStream(stdout) << "writing the demo depot into " << folder << "\n";
            demo::writeDemoStation(folder, demo::StationOptions{});
        } catch (const std::exception& e) {
            return fail(QString::fromUtf8(e.what()));
        }
        if (!toolcli::useSettings(kTool, ini, toolcli::StationFolder::Needed))
            return toolcli::kUsageError;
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
        if (e == QProcess::FailedToStart) app.exit(fail(QStringLiteral("无法启动站点程序 orva")));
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
