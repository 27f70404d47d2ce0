/*
 * Parses calllinecli's arguments into Options, or refuses at the first bad value with a message
 * for usageError. toolcli::readArguments first splits the raw words and options. The single
 * command word is then checked, followed by each option in a fixed order. An option that is not
 * given stays an empty optional (or its default), so main overrides only the settings that were
 * typed. usageText is the help text that is printed for --help and after every usage error.
 */
#include "tools/calllinecli/options.h"

#include <QHostAddress>
#include <cmath>

#include "platform/dial_string.h"
#include "platform/entry_name.h"
#include "platform/one_line.h"
#include "platform/peer_list.h"
#include "tools/cli/tool_args.h"

namespace calllinecli {

QString usageText() {
    return QStringLiteral(
        "用法：calllinecli [--settings 设置文件] [--server 地址] [--port 端口] [--dialup "
        "none|pppd]\n"
        "                  [--line 名称] [--number 号码] [--accept-from 列表]\n"
        "                  [--time-scale 倍数] [--reset-after 秒数] [--exit-after 秒数]\n"
        "                  call|wait|hangup\n"
        "      calllinecli --help\n"
        "像主窗体一样按 ProgID 加载远程线路控件，从命令行驱动它。\n"
        "  call    需要时先拨 --line 的连接，再连接服务器地址；要拨号而没有 --number 时\n"
        "          弹出号码提示框，这需要显示器\n"
        "  wait    打开拨入服务器，然后等待连接\n"
        "  hangup  挂断所有拨号连接，并等待挂断程序（poff）的回答\n"
        "输出 \"event LineOk\" 和 \"event LineErr\"（有原因时附上原因）。\n"
        "--server 是 IPv4 地址（如 10.45.0.1）。--line 是拨号连接名：字母、数字、.、_ 和 -，\n"
        "不以 - 开头。--accept-from 只让列表中的对方连入：地址、子网（如 10.45.0.0/16）\n"
        "或 any（任何对方），用逗号或空格分开；IPv6 地址和子网（如 fd00::/8）也接受，但\n"
        "线路只走 IPv4，它们不让任何对方连入。\n"
        "--reset-after 在 LineOk 之后若干秒以复位断开连接；--exit-after 在若干秒后结束\n"
        "（否则 call 和 wait 一直运行到被中断），秒数为 0 到 2000000。--time-scale 倍数\n"
        "（大于 0 的有限数）让控件的每个节拍延长为原来的若干倍。选项只在内存中覆盖设置，\n"
        "设置文件不会被改写。\n"
        "退出状态：0 结束；1 无法加载控件，在连接建立之前呼叫或等待失败（如拨号程序\n"
        "无法启动、端口无法监听），呼叫到结束时连接一次也没有建立，挂断后仍有拨号连接\n"
        "没有挂断，或事件没有全部写到标准输出，都另有一行说明原因；2 用法错误、设置文件\n"
        "不能使用，或呼叫没有开始\n");
}

ParseResult parseArguments(const QStringList& args) {
    Options o;
    // Each refusal below returns through ParseResult::refused with its message, so the first
    // failing check decides what the user sees.
    const auto fail = &ParseResult::refused;
    static const QStringList commands = {"call", "wait", "hangup"};
    const toolcli::Arguments a = toolcli::readArguments(args, {{"settings", true, "设置文件"},
                                                               {"server", true},
                                                               {"port", true},
                                                               {"dialup", true},
                                                               {"line", true},
                                                               {"number", true},
                                                               {"accept-from", true},
                                                               {"time-scale", true},
                                                               {"reset-after", true},
                                                               {"exit-after", true}});
    // readArguments keeps only its first refusal, such as an unknown option or a missing value, so
    // that is the one reported.
    if (!a.ok()) return fail(a.error());
    // The extra-word check comes before the missing-word check, so "call wait" reports "wait" as
    // the surplus command.
    if (a.words().size() > 1) return fail(QStringLiteral("多余的命令：%1").arg(a.words()[1]));
    if (a.words().isEmpty()) return fail(QStringLiteral("缺少命令：call、wait 或 hangup"));
    o.command = a.words().first();
    // The comparison is exact and case-sensitive, so "Call" is refused as an unknown command.
    if (!commands.contains(o.command)) return fail(QStringLiteral("未知的命令：%1").arg(o.command));
    bool ok = true;
    const auto seconds = [&a, &ok](const char* name, std::optional<double>* into) {
        if (!a.isSet(name)) return true;
        const double s = a.value(name).toDouble(&ok);
        if (!ok || !std::isfinite(s) || s < 0 || s > kMaxSeconds) return false;
        *into = s;
        return true;
    };
    // The message quotes the value exactly as typed, not as it was parsed.
    const auto secondsWanted = [&a](const char* name) {
        return QStringLiteral("--%1 的值“%2”不对：应为 0 到 %3 的秒数")
            .arg(QString::fromLatin1(name), a.value(name))
            .arg(kMaxSeconds);
    };
    if (a.isSet("settings")) o.settingsFile = a.value("settings");
    if (a.isSet("server")) {
        // The peer list's rule: "10" and "010.1.1.1" are no address.
        const std::optional<QHostAddress> addr = platform::readPeerAddress(a.value("server"));
        // An IPv6 address that the peer list can read is still refused here, because only an IPv4
        // address is accepted for the server.
        if (!addr || addr->protocol() != QAbstractSocket::IPv4Protocol)
            return fail(QStringLiteral("--server 的值“%1”不对：应为 IP 地址：四个 0 到 255 的"
                                       "十进制数，以点分开，如 10.45.0.1")
                            .arg(a.value("server")));
        // The address is stored in QHostAddress's own text form rather than the typed text.
        o.server = addr->toString();
    }
    int port = 0;
    if (!a.wholeNumber("port", 1, 65535, &port))
        return fail(toolcli::wholeNumberWanted("port", 1, 65535));
    if (a.isSet("port")) o.port = port;
    if (a.isSet("dialup")) {
        o.dialup = a.value("dialup");
        // The test is case-sensitive: "PPPD" is refused.
        if (o.dialup != "none" && o.dialup != "pppd")
            return fail(QStringLiteral("--dialup 要用 none 或 pppd"));
    }
    if (a.isSet("line")) {
        o.line = a.value("line");
        // escapedControls makes any control characters in the typed name visible in the one-line
        // message.
        if (!platform::isPlainEntryName(*o.line))
            return fail(QStringLiteral("--line 的“%1”不是拨号连接名")
                            .arg(platform::escapedControls(*o.line)));
    }
    // number is always assigned. It stays empty when --number is absent, and main passes that
    // empty value to setTelpheName.
    o.number = a.value("number");
    // bad receives the first character that checkDialString rejects; the message then quotes it.
    if (QChar bad; a.isSet("number") && !platform::checkDialString(o.number, &bad))
        return fail(QStringLiteral("--number 的值“%1”不对：号码中的“%2”不能拨出；"
                                   "只能有数字、空格和 - ( ) * # , ! @ P T W（大小写均可）")
                        .arg(platform::escapedControls(o.number), platform::escapedControls(bad)));
    if (a.isSet("accept-from")) {
        // An entry that names no peer would let nobody in, without a word.
        const QStringList peers = platform::peerListEntries(a.value("accept-from"));
        // A list made only of separators, such as ",", yields no entries and is refused here
        // rather than admitting nobody.
        if (peers.isEmpty()) return fail(QStringLiteral("--accept-from 没有给出对方"));
        if (const std::optional<QString> bad = platform::firstUnknownPeer(peers))
            return fail(QStringLiteral("--accept-from 的“%1”不是地址或子网").arg(*bad));
        // The raw text is stored, not the parsed entries; main hands it to the settings override
        // as typed.
        o.acceptFrom = a.value("accept-from");
    }
    if (a.isSet("time-scale")) {
        o.timeScale = a.value("time-scale").toDouble(&ok);
        // !(x > 0) refuses zero and negatives. "0.5" passes and simply shortens each tick.
        if (!ok || !std::isfinite(o.timeScale) || !(o.timeScale > 0))
            return fail(QStringLiteral("--time-scale 要用大于 0 的有限倍数，不是 %1")
                            .arg(a.value("time-scale")));
    }
    // --reset-after is checked before --exit-after, so when both are bad only --reset-after is
    // reported.
    if (!seconds("reset-after", &o.resetAfter)) return fail(secondsWanted("reset-after"));
    if (!seconds("exit-after", &o.exitAfter)) return fail(secondsWanted("exit-after"));
    // An empty error string marks success.
    return {o, {}};
}

}  // namespace calllinecli
