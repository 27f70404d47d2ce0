// modemsim: a dial-up modem on a pseudo-terminal.
//
//   modemsim [--dial NUMBER=RESULT]... [--default RESULT] [--verbose]
//
// Prints the device path on the first line of standard output, then serves
// until it is interrupted; one that cannot print it ends at once, status 1. RESULT is a result code
// such as "BUSY", "NO CARRIER", "NO ANSWER", "NO DIALTONE" or "CONNECT 2400".
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>

#include "tools/cli/tool_args.h"
#include "tools/cli/tool_output.h"
#include "tools/modemsim/modem_sim.h"
#include "tools/simsupport/stop_signals.h"

namespace {

constexpr const char* kTool = "modemsim";

const QString kUsage = QStringLiteral(
    "用法：modemsim [--dial 号码=结果]... [--default 结果] [--verbose]\n"
    "      modemsim --help\n"
    "在伪终端上模拟一台拨号调制解调器：标准输出的第一行是设备路径，然后一直服务到被中断。\n"
    "  --dial 号码=结果  拨这个号码时回答的结果码（可以给多次）\n"
    "  --default 结果    拨其他号码时回答的结果码\n"
    "  --verbose         把收到的每条命令写到标准错误\n"
    "结果码如 BUSY、\"NO CARRIER\"、\"NO ANSWER\"、\"NO DIALTONE\" 或 \"CONNECT 2400\"。\n"
    "退出状态：0 被中断后结束；1 无法打开伪终端，或设备路径没有写到标准输出；2 用法错误\n");

}  // namespace

int main(int argc, char** argv) {
    if (toolcli::helpRequested(argc, argv)) return toolcli::printUsage(kUsage);
    const toolcli::Arguments args =
        toolcli::readArguments(toolcli::arguments(argc, argv),
                               {{"dial", true}, {"default", true, "结果码"}, {"verbose", false}});
    if (!args.ok()) return toolcli::usageError(kTool, args.error(), kUsage);
    if (!args.words().isEmpty())
        return toolcli::usageError(kTool, toolcli::extraArgument(args.words().first()), kUsage);
    for (const QString& v : args.values("dial"))
        if (v.indexOf('=') <= 0 || v.section('=', 1).trimmed().isEmpty())
            return toolcli::usageError(
                kTool, QStringLiteral("选项 --dial 的值“%1”不对：应为 号码=结果").arg(v), kUsage);

    QCoreApplication app(argc, argv);
    // Set before the device line, which is what a script waits for before it
    // may stop us.
    simsupport::onStopSignal(&app, &QCoreApplication::quit);
    modemsim::ModemSim sim;
    for (const QString& v : args.values("dial")) {
        const int eq = v.indexOf('=');
        sim.setDialResult(v.left(eq), v.mid(eq + 1));
    }
    if (args.isSet("default")) sim.setDefaultDialResult(args.value("default"));
    const bool verbose = args.isSet("verbose");
    QString error;
    if (!sim.open(&error)) {
        toolcli::tell(kTool, error);
        return 1;
    }
    // A script serves itself of the device line: a simulator whose line did
    // not reach it must not serve silently.
    toolcli::Output out(kTool);
    out.line(sim.devicePath());
    if (!out.whole()) {
        sim.close();
        return toolcli::kOutputFailed;
    }
    if (verbose) {
        QObject::connect(&sim, &modemsim::ModemSim::commandReceived, [](const QString& line) {
            std::fprintf(stderr, "<- %s\n", qPrintable(line));
        });
    }
    const int rc = app.exec();
    sim.close();
    return rc;
}
