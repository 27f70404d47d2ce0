// orva's command line, read before the application object exists: --help,
// --version, a usage error and a settings file the station cannot use are
// answered without a display (Qt's platform plugin is only loaded by the
// application object).
#pragma once

#include <QString>
#include <QStringList>

class QProcessEnvironment;

namespace app {

inline constexpr const char* kUsage =
    "用法：orva [--settings 设置文件]\n"
    "      orva --help | --version\n"
    "粮情测控系统。\n"
    "  --settings 设置文件  使用该设置文件（ini），不用默认的\n"
    "                       ${XDG_CONFIG_HOME:-~/.config}/orva/orva.ini；\n"
    "                       该文件必须存在、能够解析并指定站点文件夹\n"
    "  -h, --help           显示本用法后退出\n"
    "  -v, --version        显示版本后退出\n"
    "另可使用 Qt 的窗口选项，如 -platform、-style。\n";

struct CommandLine {
    enum class Ask { Run, Help, Version, UsageError };
    Ask ask = Ask::Run;
    bool settingsGiven = false;
    QString settingsFile;  // with settingsGiven
    QString error;         // UsageError: what is wrong, in the keeper's words
};

// `args` as main() gets them, the program first. Qt's own window options
// (-platform NAME, -style=NAME, …) are let through for the application object.
CommandLine readCommandLine(const QStringList& args);
CommandLine readCommandLine(int argc, char** argv);

// Whether a screen is named at all: a platform is asked for (-platform NAME,
// QT_QPA_PLATFORM) or a display is named (-display NAME, DISPLAY,
// WAYLAND_DISPLAY); blank values name none. Without one, and where the
// named display cannot be reached (platform::displayProblem), Qt would end
// the program as the application object is made, so a refusal before it is
// told on standard error alone.
bool hasDisplay(const QStringList& args, const QProcessEnvironment& env);
bool hasDisplay(int argc, char** argv);

}  // namespace app
