#include "tools/calllinecli/options.h"

#include <QHostAddress>
#include <cmath>

#include "platform/dial_string.h"

namespace calllinecli {

QString usageText() {
    return QStringLiteral(
        "usage: calllinecli [--settings FILE] [--server ADDR] [--port N] [--dialup none|pppd]\n"
        "                   [--line NAME] [--number NUM] [--accept-from LIST]\n"
        "                   [--time-scale F] [--reset-after S] [--exit-after S]\n"
        "                   call|wait|hangup\n"
        "       calllinecli --help\n"
        "  call    dial LINE if need be, then connect to the server address\n"
        "  wait    switch the dial-in server on, then listen\n"
        "  hangup  hang up every dial-up connection\n"
        "Prints \"event LineOk\" and \"event LineErr\" (with the reason when there is one).\n"
        "--reset-after drops the link with a reset S seconds after LineOk; --exit-after\n"
        "ends after S seconds (otherwise call and wait run until interrupted).\n"
        "--time-scale F (finite, above 0) runs the control's ticks F times as long.\n");
}

ParseResult parseArguments(const QStringList& args) {
    Options o;
    auto fail = [](const QString& why) { return ParseResult{std::nullopt, why}; };
    static const QStringList commands = {"call", "wait", "hangup"};
    static const QStringList withValue = {
        "--settings", "--server",      "--port",       "--dialup",      "--line",
        "--number",   "--accept-from", "--time-scale", "--reset-after", "--exit-after"};
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!a.startsWith("--")) {
            if (!o.command.isEmpty()) return fail("more than one command: " + a);
            if (!commands.contains(a)) return fail("unknown command: " + a);
            o.command = a;
            continue;
        }
        if (!withValue.contains(a)) return fail("unknown option: " + a);
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        const QString v = args[++i];
        bool ok = true;
        auto seconds = [&](std::optional<double>* into) {
            const double s = v.toDouble(&ok);
            if (!ok || !std::isfinite(s) || s < 0) return false;
            *into = s;
            return true;
        };
        if (a == "--settings") {
            o.settingsFile = v;
        } else if (a == "--server") {
            QHostAddress addr;
            if (!addr.setAddress(v) || addr.protocol() != QAbstractSocket::IPv4Protocol)
                return fail("--server takes an IPv4 address");
            o.server = v;
        } else if (a == "--port") {
            const int p = v.toInt(&ok);
            if (!ok || p < 1 || p > 65535) return fail("--port takes a port number 1-65535");
            o.port = p;
        } else if (a == "--dialup") {
            if (v != "none" && v != "pppd") return fail("--dialup takes none or pppd");
            o.dialup = v;
        } else if (a == "--line") {
            o.line = v;
        } else if (a == "--number") {
            if (!platform::checkDialString(v))
                return fail("--number takes digits, blanks and - ( ) * # , ! @ P T W");
            o.number = v;
        } else if (a == "--accept-from") {
            o.acceptFrom = v;
        } else if (a == "--time-scale") {
            o.timeScale = v.toDouble(&ok);
            if (!ok || !std::isfinite(o.timeScale) || !(o.timeScale > 0))
                return fail("--time-scale takes a finite factor above 0, not " + v);
        } else if (a == "--reset-after") {
            if (!seconds(&o.resetAfter)) return fail("--reset-after takes seconds");
        } else if (a == "--exit-after") {
            if (!seconds(&o.exitAfter)) return fail("--exit-after takes seconds");
        }
    }
    if (o.command.isEmpty()) return fail("no command given");
    return {o, {}};
}

}  // namespace calllinecli
