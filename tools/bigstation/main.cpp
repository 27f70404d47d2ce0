// orva-bigstation FOLDER [--houses 50] [--years 10]: a large station for
// benchmarks — by default 50 storehouses and a silo with ten years of daily
// measurements (186,150 rows).
#include <QElapsedTimer>
#include <QGuiApplication>

#include "tools/cli/tool_args.h"
#include "tools/cli/tool_output.h"
#include "tools/cli/tool_settings.h"
#include "tools/demo/demo_station.h"
#include "tools/demo/tool_app.h"

namespace {

// kTool prefixes every refusal and output line and is passed to the settings check and runTool.
constexpr const char* kTool = "orva-bigstation";

// The number of houses is capped by demo::kMaxBigStationHouses. The years run from 1 to 30, and
// the report counts 365 days per year, so the default of 10 years prints 3650 days.
constexpr int kDefaultHouses = 50, kMaxYears = 30, kDefaultYears = 10;

// The limits are filled in from the same constants that the checks use, so the help text cannot
// drift from them.
const QString kUsage =
    QStringLiteral(
        "用法：orva-bigstation 文件夹 [--houses 仓数] [--years 年数] [--force]\n"
        "      orva-bigstation --help\n"
        "在“文件夹”写一个供性能测试用的大站点（orva.ini 和 station/）：仓房和一个筒仓，\n"
        "每天检测一次。数据库密钥和功能密码取自默认的设置文件。\n"
        "  --houses 仓数  仓房数（另有一个筒仓），1 到 %1（默认 %2）\n"
        "  --years 年数   每天检测的年数，1 到 %3（默认 %4）\n"
        "  --force        替换该文件夹里以前写的站点\n"
        "退出状态：0 已写好；1 无法写入；2 用法错误，或设置文件不能使用\n")
        .arg(demo::kMaxBigStationHouses)
        .arg(kDefaultHouses)
        .arg(kMaxYears)
        .arg(kDefaultYears);

}  // namespace

int main(int argc, char** argv) {
    // Help is handled before parsing, so "--help" works even next to options that would be
    // refused.
    if (toolcli::helpRequested(argc, argv)) return toolcli::printUsage(kUsage);
    const toolcli::Arguments args = toolcli::readArguments(
        toolcli::arguments(argc, argv), {{"houses", true}, {"years", true}, {"force", false}});
    if (!args.ok()) return toolcli::usageError(kTool, args.error(), kUsage);
    if (args.words().isEmpty())
        return toolcli::usageError(kTool, QStringLiteral("缺少要写入的文件夹"), kUsage);
    if (args.words().size() > 1)
        return toolcli::usageError(kTool, toolcli::extraArgument(args.words()[1]), kUsage);
    // With the silo, as many storehouses as a station can hold.
    int houses = kDefaultHouses, years = kDefaultYears;
    // wholeNumber leaves houses at 50 when --houses is absent; an out-of-range or non-numeric
    // value gives status 2.
    if (!args.wholeNumber("houses", 1, demo::kMaxBigStationHouses, &houses))
        return toolcli::usageError(
            kTool, toolcli::wholeNumberWanted("houses", 1, demo::kMaxBigStationHouses), kUsage);
    if (!args.wholeNumber("years", 1, kMaxYears, &years))
        return toolcli::usageError(kTool, toolcli::wholeNumberWanted("years", 1, kMaxYears),
                                   kUsage);
    // The settings file must be usable before anything is written; if it is not, the tool exits
    // with the usage status 2.
    if (!toolcli::useSettings(kTool, std::nullopt)) return toolcli::kUsageError;

    // This runs before QGuiApplication is constructed, because the platform is chosen when the
    // application starts.
    demo::useOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    demo::StationOptions o;
    o.force = args.isSet("force");
    const QString folder = args.words().first();
    // The timer starts before the write, so the elapsed time covers all of it. 12345 ms is printed
    // as "12.3".
    QElapsedTimer t;
    t.start();
    toolcli::failWritesPastTheSizeLimit();
    toolcli::Output out(kTool);
    // The exit status is runTool's result passed through out.status.
    return out.status(demo::runTool(kTool, [&] {
        demo::writeBigStation(folder, houses, years, o);
        out.line(QStringLiteral("orva-bigstation: wrote %1: %2 storehouses, %3 days each, in %4 s")
                     .arg(folder)
                     .arg(houses)
                     .arg(years * 365)
                     .arg(t.elapsed() / 1000.0, 0, 'f', 1));
    }));
}
