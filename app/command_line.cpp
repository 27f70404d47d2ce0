/*
 * Reads main()'s arguments without Qt. readCommandLine walks them once, keeps the settings file
 * and lets Qt's own window options through. It then ranks what it saw so that help beats a refusal
 * and a refusal beats version. hasDisplay looks for a named platform or display in the environment
 * and the options, and both argc/argv forms decode each argument as a file name through
 * argumentList.
 */
#include "app/command_line.h"

#include <QFile>
#include <QProcessEnvironment>

#include "platform/display_reach.h"

namespace app {

namespace {

// The options QGuiApplication, QApplication and the X11 platform read
// themselves, one dash or two: those followed by a value, then the flags.
const QStringList kQtWithValue = {
    QStringLiteral("platform"),
    QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),
    QStringLiteral("session"),
    QStringLiteral("display"),
    QStringLiteral("geometry"),
    QStringLiteral("name"),
    QStringLiteral("title"),
    QStringLiteral("style"),
    QStringLiteral("stylesheet"),
};
const QStringList kQtFlags = {
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"),  QStringLiteral("sync"),        QStringLiteral("qmljsdebugger"),
};

}  // namespace

CommandLine readCommandLine(const QStringList& args) {
    CommandLine c;
    bool help = false, version = false;
    QString error;  // the first thing refused; --help anywhere still wins
    const auto refuse = [&error](const QString& why) {
        if (error.isEmpty()) error = why;
    };
    // Index 0 is the program and is skipped.
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("-h") || a == QLatin1String("--help") || a == QLatin1String("-?") ||
            a == QLatin1String("--help-all")) {
            help = true;
            continue;
        }
        if (a == QLatin1String("-v") || a == QLatin1String("--version")) {
            version = true;
            continue;
        }
        // A bare word and a lone "-" or "--" are refused as extra arguments; "--" does not end the
        // options.
        if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-") ||
            a == QLatin1String("--")) {
            refuse(QStringLiteral("多余的参数：%1").arg(a));
            continue;
        }
        // One or two dashes are stripped: "--style=fusion" gives option "style=fusion", name
        // "style" and withValue true.
        const QString option = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
        const QString name = option.section(QLatin1Char('='), 0, 0);
        const bool withValue = option.contains(QLatin1Char('='));
        // Only the two-dash form is the settings option; "-settings" falls through to the
        // unknown-option refusal.
        if (name == QLatin1String("settings") && a.startsWith(QLatin1String("--"))) {
            if (!withValue && i + 1 >= args.size()) {
                refuse(QStringLiteral("选项 --settings 缺少设置文件"));
                continue;
            }
            // The separate form takes the next argument whatever it is, so "--settings --help"
            // names the file "--help" and help is not asked.
            const QString file = withValue ? option.section(QLatin1Char('='), 1) : args[++i];
            // An empty name is no file: it would be read as the current folder.
            if (file.trimmed().isEmpty()) {
                refuse(QStringLiteral("选项 --settings 缺少设置文件"));
                continue;
            }
            c.settingsGiven = true;
            c.settingsFile = file;
            continue;
        }
        if (kQtWithValue.contains(name)) {
            // A missing value as the last argument just ends the loop, with ++i past the end.
            if (!withValue) ++i;  // Qt reads the value, or says it is missing
            continue;
        }
        if (kQtFlags.contains(name)) continue;
        refuse(QStringLiteral("未知的选项：%1").arg(a));
    }
    // "--version --bogus" thus gives UsageError, and "--bogus --help" gives Help.
    if (help) {
        c.ask = CommandLine::Ask::Help;
    } else if (!error.isEmpty()) {
        c.ask = CommandLine::Ask::UsageError;
        c.error = error;
    } else if (version) {
        c.ask = CommandLine::Ask::Version;
    }
    return c;
}

namespace {

QStringList argumentList(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QFile::decodeName(argv[i]);
    return args;
}

}  // namespace

CommandLine readCommandLine(int argc, char** argv) {
    return readCommandLine(argumentList(argc, argv));
}

// True on the first variable or option whose value is not blank; the environment is checked before
// the options.
bool hasDisplay(const QStringList& args, const QProcessEnvironment& env) {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!env.value(QString::fromLatin1(name)).trimmed().isEmpty()) return true;
    for (const char* option : {"platform", "display"})
        if (!platform::qtOptionValue(args, option).trimmed().isEmpty()) return true;
    return false;
}

bool hasDisplay(int argc, char** argv) {
    return hasDisplay(argumentList(argc, argv), QProcessEnvironment::systemEnvironment());
}

}  // namespace app
