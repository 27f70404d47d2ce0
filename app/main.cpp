// The desktop program orva: settings, the station folder's first start, then
// the splash and the start-up road to the main window.
#include <QApplication>
#include <QFileInfo>
#include <cstdio>

#include "app/command_line.h"

#include "backup/backup_windows.h"
#include "compare/compare_windows.h"
#include "config/config_windows.h"
#include "core/core_windows.h"
#include "core/data/station_setup.h"
#include "core/mainwin/station_stop.h"
#include "core/startup/start_problem.h"
#include "core/state/shared_state.h"
#include "core/windows/guarded_application.h"
#include "curves/curves_windows.h"
#include "display/display_windows.h"
#include "measure/measure_windows.h"
#include "platform/dialogs.h"
#include "platform/display_reach.h"
#include "platform/quit_signals.h"
#include "platform/settings.h"
#include "platform/station_folder.h"
#include "platform/translations.h"
#include "reports/reports_windows.h"
#include "settings/settings_windows.h"
#include "ventilation/ventilation_windows.h"

int main(int argc, char** argv) {
    // Answered before the application object, which needs a display.
    const app::CommandLine line = app::readCommandLine(argc, argv);
    switch (line.ask) {
        case app::CommandLine::Ask::Help:
            std::fputs(app::kUsage, stdout);
            return 0;
        case app::CommandLine::Ask::Version:
            std::printf("orva %s\n", ORVA_VERSION);
            return 0;
        case app::CommandLine::Ask::UsageError:
            core::startup::printStartProblem(QString(), line.error);
            std::fputs(app::kUsage, stderr);
            return 2;
        case app::CommandLine::Ask::Run:
            break;
    }

    // A settings file named on the command line must be there, parse and
    // name its station: a mistyped name or a garbled file would otherwise
    // open (and create) the default station, and the measurements would go
    // to another database. The default file, when present, must parse too.
    // Its refusal is a line on standard error before the application object,
    // which ends the program where there is no display; the box follows
    // where there is one.
    auto& settings = platform::Settings::instance();
    QString error, cause;  // the box's message; the line's cause, the file named before it
    if (line.settingsGiven) {
        settings.loadNamed(line.settingsFile, &error, /*needsStation=*/true, &cause);
    } else {
        error = settings.problem();
        cause = settings.problemCause();
    }
    // Without a screen Qt would abort as the application object is made: the
    // keeper is told why instead, on standard error alone.
    const QString noScreen = platform::displayProblem(argc, argv);
    if (!error.isEmpty()) {
        core::startup::printStartProblem(
            QFileInfo(line.settingsGiven ? line.settingsFile : settings.filePath())
                .absoluteFilePath(),
            cause);
        if (!noScreen.isEmpty() || !app::hasDisplay(argc, argv)) return 1;
    } else if (!noScreen.isEmpty()) {
        core::startup::printStartProblem(QString(), noScreen);
        return 1;
    }

    platform::GuiStartGuard starting("orva", platform::qtPlatformName(argc, argv));
    core::windows::GuardedApplication app(argc, argv);  // a failing handler is told, not fatal
    starting.done();
    QApplication::setApplicationName(QStringLiteral("orva"));
    QApplication::setApplicationVersion(QStringLiteral(ORVA_VERSION));
    platform::installChineseTranslations(app);  // "确定", "取消", "重试" …
    platform::useChineseLocale();               // "468 字节", "12月14日" in Qt's dialogs
    if (!error.isEmpty()) {
        core::startup::showStartProblem(error);
        return 1;
    }

    // A stop asked from outside ends the station as "退出" does, closing the
    // database on the way; a question on screen is no answer.
    platform::quitOnSignals(core::stopOnSignal);

    // First start: a missing or empty station folder gets the delivered
    // database; a folder with files but no database is an error, not a new depot.
    const core::StationSetupResult setup =
        core::prepareStationFolder(platform::stationFolder(), settings.databaseKey());
    if (!setup.ok()) {
        core::startup::tellStartProblem(setup.problemPath(), setup.message);
        return 1;
    }

    core::registerCoreWindows();        // the small dialogs, the password box
    measure::registerMeasureWindows();  // "粮温检测(&W)", toolbar "jc"
    settings::registerSettingsWindows();  // 检测设置, 报警设置, 天气情况, 分析选择, 报警分析
    ventilation::registerVentilationWindows();  // "通风设置", "通风控制"
    backup::registerBackupWindows();  // "数据备份", "数据恢复", "数据删除", "配置备份", "配置恢复"
    display::registerDisplayWindows();  // the chooser, the view area
    reports::registerReportsWindows();  // "单仓仓房打印(&F)", "单仓电缆打印(&L)",
                                        // "仓房最新管理信息(&X)", "dy" items
    config::registerConfigWindows();    // 仓房布点 (password 1), 仓房设置, 位置调整
    curves::registerCurvesWindows();  // "月层曲线", "季度曲线", "年层曲线", SJfx "粮情推理分析"
    compare::registerCompareWindows();  // "数据对比(&C)", the comparison button, PrintWC

    auto& splash = core::forms::FrmMain();
    splash.show();
    const int code = app.exec();
    core::resetShared();  // closes the session before the process ends
    return code;
}
