#include "platform/display_reach.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/gui_start_failure.h"
#include "platform/one_line.h"

#ifdef ORVA_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace platform {

namespace {

QStringList argumentList(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QFile::decodeName(argv[i]);
    return args;
}

QString noDisplayNamed() {
    return QStringLiteral("没有图形界面（未设置 DISPLAY）");
}

// Why the X display `name` cannot be had; "" when it can.
QString xDisplayProblem(const QString& name) {
    if (name.trimmed().isEmpty()) return noDisplayNamed();
#ifdef ORVA_HAVE_XCB
    xcb_connection_t* c = xcb_connect(name.toLocal8Bit().constData(), nullptr);
    const int error = xcb_connection_has_error(c);
    xcb_disconnect(c);
    QString cause;
    switch (error) {
        case 0:
            return {};
        case XCB_CONN_ERROR:
            cause = QStringLiteral("显示服务器没有运行，或者不接受本程序的连接");
            break;
        case XCB_CONN_CLOSED_PARSE_ERR:
            cause = QStringLiteral("这不是显示器的名称");
            break;
        case XCB_CONN_CLOSED_INVALID_SCREEN:
            cause = QStringLiteral("显示服务器没有这个屏幕");
            break;
        case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
            cause = QStringLiteral("内存不足");
            break;
        default:
            cause = QStringLiteral("显示服务器断开了连接");
            break;
    }
    return QStringLiteral("无法连接显示器“%1”：%2").arg(name, cause);
#else
    return {};  // nothing to ask it with: Qt's own start answers
#endif
}

// Qt's own option `name` as Qt reads it: the last one given wins, an empty
// value included; nullopt when not given.
std::optional<QString> qtOption(const QStringList& args, const char* name) {
    const QString wanted = QLatin1Char('-') + QString::fromLatin1(name);
    std::optional<QString> value;
    for (int i = 1; i + 1 < args.size(); ++i) {
        const QString a = args[i].startsWith(QLatin1String("--")) ? args[i].mid(1) : args[i];
        if (a == wanted) value = args[++i];
    }
    return value;
}

}  // namespace

QString qtOptionValue(const QStringList& args, const char* name) {
    return qtOption(args, name).value_or(QString());
}

QString qtPlatformName(const QStringList& args, const QProcessEnvironment& env) {
    // Given on the command line, it is the one Qt loads, even when empty.
    if (const auto p = qtOption(args, "platform")) return *p;
    if (const QString p = env.value(QStringLiteral("QT_QPA_PLATFORM")); !p.trimmed().isEmpty())
        return p;
    const QString desktops = (env.value(QStringLiteral("XDG_CURRENT_DESKTOP")) +
                              env.value(QStringLiteral("XDG_SESSION_DESKTOP")))
                                 .toLower();
    if (env.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland") &&
        !desktops.contains(QLatin1String("gnome")))
        return QStringLiteral("wayland");
    return QStringLiteral("xcb");
}

QString qtPlatformName(int argc, char** argv) {
    return qtPlatformName(argumentList(argc, argv), QProcessEnvironment::systemEnvironment());
}

QString displayProblem(const QStringList& args, const QProcessEnvironment& env) {
    const QString platform = qtPlatformName(args, env);
    // Qt would try no plugin at all ("-platform ''"), then give up naming none.
    bool anyNamed = false;
    for (const QString& p : platform.split(QLatin1Char(';')))
        anyNamed = anyNamed || !p.trimmed().isEmpty();
    if (!anyNamed) return QStringLiteral("没有图形界面（图形平台的名称是空的）");
    if (platform.trimmed() != QLatin1String("xcb")) return {};
    const QString named = qtOptionValue(args, "display");
    return xDisplayProblem(named.trimmed().isEmpty() ? env.value(QStringLiteral("DISPLAY"))
                                                     : named);
}

QString displayProblem(int argc, char** argv) {
    return displayProblem(argumentList(argc, argv), QProcessEnvironment::systemEnvironment());
}

void drawOffscreenWithoutScreen(int argc, char** argv) {
    const QStringList args = argumentList(argc, argv);
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!qtOptionValue(args, "platform").trimmed().isEmpty() ||
        !env.value(QStringLiteral("QT_QPA_PLATFORM")).trimmed().isEmpty())
        return;
    if (!displayProblem(args, env).isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// ---- GuiStartGuard

namespace {

struct HeldLine {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

// Qt's message handler is one function for the whole process: what it needs
// lives here while a guard is up (one at a time, around one constructor).
struct GuardState {
    QByteArray tool;
    QString platformName;
    QList<HeldLine> held;
    QtMessageHandler previous = nullptr;
};
GuardState* guardState = nullptr;

QList<QtSaid> heldSaid(const GuardState& s) {
    QList<QtSaid> said;
    for (const HeldLine& l : s.held)
        said << QtSaid{l.type, QString::fromLatin1(l.category), l.text};
    return said;
}

// The keeper's line instead of Qt's, and status 1.
[[noreturn]] void endWith(const GuardState& s, const QString& why) {
    std::fprintf(stderr, "%s: %s\n", s.tool.constData(), oneLine(why).toUtf8().constData());
    std::fflush(nullptr);
    std::_Exit(1);
}

void holdOrTell(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    GuardState* s = guardState;
    if (!s) return;
    if (type != QtFatalMsg) {
        s->held << HeldLine{type,
                            QByteArray(context.file),
                            QByteArray(context.function),
                            QByteArray(context.category),
                            context.line,
                            text};
        return;
    }
    // Qt would abort after its English lines: the keeper's line instead,
    // naming the cause Qt gave.
    endWith(*s, guiStartFailure(s->platformName, heldSaid(*s), text, xDisplayProblem));
}

}  // namespace

GuiStartGuard::GuiStartGuard(const char* tool, const QString& platformName) {
    guardState = new GuardState{QByteArray(tool), platformName.trimmed(), {}, nullptr};
    guardState->previous = qInstallMessageHandler(holdOrTell);
}

GuiStartGuard::~GuiStartGuard() {
    done();
}

void GuiStartGuard::done() {
    GuardState* s = guardState;
    if (!s) return;
    // A platform that started without a screen (linuxfb without its
    // framebuffer): the first window would end the program.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
        QGuiApplication::screens().isEmpty())
        endWith(*s, noScreenFailure(s->platformName, heldSaid(*s)));
    qInstallMessageHandler(s->previous);
    guardState = nullptr;
    for (const HeldLine& l : s->held) {
        const QMessageLogContext context(l.file.isEmpty() ? nullptr : l.file.constData(), l.line,
                                         l.function.isEmpty() ? nullptr : l.function.constData(),
                                         l.category.isEmpty() ? nullptr : l.category.constData());
        qt_message_output(l.type, context, l.text);
    }
    delete s;
}

}  // namespace platform
