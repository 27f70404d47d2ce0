#include "platform/display_reach.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstdlib>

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

}  // namespace

QString qtOptionValue(const QStringList& args, const char* name) {
    const QString wanted = QLatin1Char('-') + QString::fromLatin1(name);
    for (int i = 1; i + 1 < args.size(); ++i) {
        const QString a = args[i].startsWith(QLatin1String("--")) ? args[i].mid(1) : args[i];
        if (a == wanted) return args[i + 1];
    }
    return {};
}

QString qtPlatformName(const QStringList& args, const QProcessEnvironment& env) {
    if (const QString p = qtOptionValue(args, "platform"); !p.trimmed().isEmpty()) return p;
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
    if (qtPlatformName(args, env).trimmed() != QLatin1String("xcb")) return {};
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
    QList<QtSaid> said;
    for (const HeldLine& l : s->held)
        said << QtSaid{l.type, QString::fromLatin1(l.category), l.text};
    const QString why = guiStartFailure(s->platformName, said, text, xDisplayProblem);
    std::fprintf(stderr, "%s: %s\n", s->tool.constData(), oneLine(why).toUtf8().constData());
    std::fflush(nullptr);
    std::_Exit(1);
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
