// orva-demo [--force] [--days N] FOLDER: writes the sample station folder the
// station starts on out of the box.
#include <QGuiApplication>

#include "tools/cli/tool_args.h"
#include "tools/cli/tool_output.h"
#include "tools/cli/tool_settings.h"
#include "tools/demo/demo_station.h"
#include "tools/demo/tool_app.h"

namespace {

constexpr const char* kTool = "orva-demo";

const QString kUsage = QStringLiteral(
    "用法：orva-demo [--force] [--days 天数] 文件夹\n"
    "      orva-demo --help\n"
    "在“文件夹”写一个示范站点：设置文件 orva.ini 和站点文件夹 station/。数据库密钥\n"
    "和功能密码取自默认的设置文件（未设置时为 5807 和 1234）。\n"
    "  --force      替换该文件夹里以前写的示范站点\n"
    "  --days 天数  检测数据的天数，1 到 3660（默认 35）\n"
    "退出状态：0 已写好；1 无法写入；2 用法错误，或设置文件不能使用\n");

}  // namespace

// The order keeps failures cheap: --help, then usage errors, then the settings check all return
// before any application object or display is needed, and no file is written until all of them
// pass.
int main(int argc, char** argv) {
    if (toolcli::helpRequested(argc, argv)) return toolcli::printUsage(kUsage);
    const toolcli::Arguments args =
        toolcli::readArguments(toolcli::arguments(argc, argv), {{"force", false}, {"days", true}});
    if (!args.ok()) return toolcli::usageError(kTool, args.error(), kUsage);
    if (args.words().isEmpty())
        return toolcli::usageError(kTool, QStringLiteral("缺少要写入的文件夹"), kUsage);
    if (args.words().size() > 1)
        return toolcli::usageError(kTool, toolcli::extraArgument(args.words()[1]), kUsage);
    demo::StationOptions o;
    o.force = args.isSet("force");
    // A value outside 1 to 3660, for example --days 0 or --days 4000, is a usage error with exit
    // status 2, reported before the settings are read.
    if (!args.wholeNumber("days", 1, 3660, &o.days))
        return toolcli::usageError(kTool, toolcli::wholeNumberWanted("days", 1, 3660), kUsage);
    // std::nullopt makes useSettings read the default settings file, where the demo's database key
    // and function password come from; a file it cannot use exits with status 2.
    if (!toolcli::useSettings(kTool, std::nullopt)) return toolcli::kUsageError;

    // This must run before QGuiApplication is constructed, because the platform plugin is chosen
    // when the application object is made.
    demo::useOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    const QString folder = args.words().first();
    toolcli::failWritesPastTheSizeLimit();
    toolcli::Output out(kTool);
    // writeDemoStation reports failure only by throwing; runTool turns that into a stderr line and
    // 1, so the "wrote" line is printed only after the whole station was written.
    return out.status(demo::runTool(kTool, [&] {
        demo::writeDemoStation(folder, o);
        out.line(QStringLiteral("orva-demo: wrote %1 (settings file %1/orva.ini)").arg(folder));
    }));
}
