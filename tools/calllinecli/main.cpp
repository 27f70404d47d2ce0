// calllinecli: drives the remote-line control from the command line, for
// technicians and as the peer of tests. It hosts the control by its ProgID,
// as a host form would, and prints one line per event:
//   event LineOk
//   event LineErr [REASON]
// Exit status: 0 at its end (after --exit-after, an interrupt, or at once for
// hangup, or after --help), 2 for a usage error, a settings file it cannot
// use or a call that starts nothing, 1 when the control cannot be loaded, a
// call or a wait fails before its link is up (the dialling program cannot
// start, the port cannot be listened on), a call ends without its link ever
// having come up, a hang-up leaves a connection up, or the event lines could
// not be written whole; each with one line saying why.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "CallLine/conter_interface.h"
#include "CallLine/line_settings.h"
#include "platform/controlhost.h"
#include "platform/display_reach.h"
#include "platform/settings.h"
#include "tools/calllinecli/options.h"
#include "tools/cli/tool_args.h"
#include "tools/cli/tool_output.h"
#include "tools/cli/tool_settings.h"
#include "tools/simsupport/stop_signals.h"

namespace {

constexpr const char* kTool = "calllinecli";

}  // namespace

int main(int argc, char** argv) {
    if (toolcli::helpRequested(argc, argv)) return toolcli::printUsage(calllinecli::usageText());
    const calllinecli::ParseResult parsed =
        calllinecli::parseArguments(toolcli::arguments(argc, argv));
    if (!parsed.options) return toolcli::usageError(kTool, parsed.error, calllinecli::usageText());
    const calllinecli::Options& o = *parsed.options;
    if (!toolcli::useSettings(kTool, o.settingsFile)) return toolcli::kUsageError;

    // The control is a widget; without a display it can reach it lives offscreen.
    platform::drawOffscreenWithoutScreen(argc, argv);
    platform::GuiStartGuard starting(kTool, platform::qtPlatformName(argc, argv));
    QApplication app(argc, argv);
    starting.done();
    const bool offscreen = QApplication::platformName() == QLatin1String("offscreen");

    // In-memory overrides only: the settings file stays untouched.
    auto& settings = platform::Settings::instance();
    if (o.server) settings.setOverride(tarvisol::kServerAddressKey, *o.server);
    if (o.port) settings.setOverride(tarvisol::kPortKey, *o.port);
    if (o.dialup) settings.setOverride(tarvisol::kDialUpKey, *o.dialup);
    if (o.acceptFrom) settings.setOverride(tarvisol::kAcceptFromKey, *o.acceptFrom);
    settings.setOverride(platform::Settings::kTimeScale, o.timeScale);

    QString error;
    QObject* object = platform::createControl(tarvisol::kProgId, nullptr, &error);
    tarvisol::ConterInterface* control = object ? tarvisol::asConter(object) : nullptr;
    if (!control) {
        toolcli::tell(kTool, QStringLiteral("无法加载远程线路控件：%1")
                                 .arg(object ? QStringLiteral("它不是远程线路控件") : error));
        delete object;
        return 1;
    }

    QTimer reset;
    reset.setSingleShot(true);
    QObject::connect(&reset, &QTimer::timeout, [control] { control->abortLink(); });
    // A LineErr before the link was ever up ends the run: a call that failed
    // (the dialling program could not be started), an answerer that cannot
    // wait (its port taken, the dial-in program not there). Nothing more
    // will come.
    bool linkWasUp = false;
    int status = 0;
    toolcli::Output out(kTool);
    control->connectLineOk(&app, [&] {
        linkWasUp = true;
        out.line(QStringLiteral("event LineOk"));
        if (o.resetAfter) reset.start(int(*o.resetAfter * 1000));
    });
    control->connectLineErr(&app, [&] {
        const QString why = control->lastLineError();
        out.line(why.isEmpty() ? QStringLiteral("event LineErr")
                               : QStringLiteral("event LineErr ") + why);
        if (!linkWasUp) {
            toolcli::tell(kTool, (o.command == "call" ? QStringLiteral("呼叫失败：")
                                                      : QStringLiteral("无法等待呼入：")) +
                                     why);
            status = 1;
            app.exit(status);
        }
    });

    // Without a display nobody could answer the phone prompt: close it at
    // once, which leaves the number empty, so the call starts nothing.
    bool promptUnanswered = false;
    QTimer promptWatch;
    if (offscreen) {
        QObject::connect(&promptWatch, &QTimer::timeout, [&promptUnanswered] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                promptUnanswered = true;
                w->close();
            }
        });
        promptWatch.start(50);
    }

    if (o.line) control->setLineName(*o.line);
    control->setTelpheName(o.number);

    if (o.command == "hangup") {
        // ClosLJ waits for each hang-up program's answer: a connection it
        // left up is no hang-up done.
        control->ClosLJ();
        if (const QString why = control->lastLineError(); !why.isEmpty()) {
            toolcli::tell(kTool, QStringLiteral("挂断没有完成：") + why);
            status = 1;
        }
    } else {
        simsupport::onStopSignal(&app, [&app] { app.quit(); });
        if (o.exitAfter) QTimer::singleShot(int(*o.exitAfter * 1000), &app, &QApplication::quit);
        if (o.command == "call") {
            control->CallLin();
            // A call that starts nothing: no number to dial. A name or number
            // the control refuses was refused with the options already.
            if (!control->lastLineError().isEmpty()) {
                const QString notStarted = QStringLiteral("呼叫没有开始：");
                if (promptUnanswered)
                    toolcli::usageError(
                        kTool,
                        notStarted + QStringLiteral("没有显示器，无法询问要拨的号码；"
                                                    "请用 --number 给出号码"),
                        calllinecli::usageText());
                else if (control->TelpheName().isEmpty())
                    toolcli::usageError(kTool,
                                        notStarted + QStringLiteral("没有输入要拨的号码；"
                                                                    "也可以用 --number 给出号码"),
                                        calllinecli::usageText());
                else
                    toolcli::tell(kTool, notStarted + control->lastLineError());
                status = toolcli::kUsageError;
            }
        } else {
            control->WaitLine();
        }
        if (status == 0) status = app.exec();
        // Ended by --exit-after or a stop: a call whose link never came up
        // did not do what it was for.
        if (o.command == "call" && status == 0 && !linkWasUp) {
            const QString why = control->lastLineError();
            toolcli::tell(kTool,
                          QStringLiteral("呼叫没有连通：") +
                              (why.isEmpty() ? QStringLiteral("到结束时连接还没有建立") : why));
            status = 1;
        }
    }
    delete object;
    return out.status(status);
}
