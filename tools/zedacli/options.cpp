#include "options.h"

#include <algorithm>

namespace zedacli {

namespace {

struct CommandRow {
    const char* name;
    const char* synopsis;
};
// Later commands join here with their own options.
const CommandRow kCommands[] = {
    {"gather", "a measurement round over --units"},
};

}  // namespace

QStringList commandNames() {
    QStringList names;
    for (const CommandRow& c : kCommands) names << c.name;
    return names;
}

QString usageText() {
    QString text =
        "usage: zedacli --device PATH [--units LIST] [--wait SECONDS] [--wireless]\n"
        "               [--time-scale FACTOR] [--app-path DIR] [--hang-after SECONDS] COMMAND\n"
        "commands:\n";
    for (const CommandRow& c : kCommands) text += QString("  %1  %2\n").arg(c.name, c.synopsis);
    return text;
}

bool isUnitList(const QString& text) {
    const QStringList pieces = text.split(',');
    for (const QString& p : pieces) {
        const QString t = p.trimmed();
        if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
            return false;
        const int u = t.toInt();
        if (u < 1 || u > 32) return false;
    }
    return true;
}

ParseResult parseArguments(const QStringList& args) {
    Options o;
    bool haveDevice = false;
    auto fail = [](const QString& why) { return ParseResult{std::nullopt, why}; };
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!a.startsWith("--")) {
            if (!o.command.isEmpty()) return fail("more than one command: " + a);
            if (!commandNames().contains(a)) return fail("unknown command: " + a);
            o.command = a;
            continue;
        }
        if (a == "--wireless") {
            o.wireless = true;
            continue;
        }
        static const QStringList withValue = {"--device", "--units", "--wait", "--time-scale",
                                              "--app-path", "--hang-after"};
        if (!withValue.contains(a)) return fail("unknown option: " + a);
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        const QString v = args[++i];
        bool ok = true;
        if (a == "--device") {
            o.device = v;
            haveDevice = !v.isEmpty();
        } else if (a == "--units") {
            if (!isUnitList(v)) return fail("--units takes unit numbers 1-32 separated by commas");
            o.units = v;
        } else if (a == "--wait") {
            o.waitSeconds = v.toInt(&ok);
            if (!ok || o.waitSeconds < 0) return fail("--wait takes a whole number of seconds");
        } else if (a == "--time-scale") {
            o.timeScale = v.toDouble(&ok);
            if (!ok || !(o.timeScale > 0)) return fail("--time-scale takes a factor above 0");
        } else if (a == "--app-path") {
            o.appPath = v;
        } else if (a == "--hang-after") {
            const double s = v.toDouble(&ok);
            if (!ok || !(s > 0)) return fail("--hang-after takes seconds above 0");
            o.hangAfter = s;
        }
    }
    if (!haveDevice) return fail("--device is required");
    if (o.command.isEmpty()) return fail("no command given");
    return {o, {}};
}

double gatherSilenceSeconds(int unitCount, int waitSeconds, bool wireless) {
    const int w = wireless ? 1 : 0;
    const double cmdAck[] = {0.5, 10}, listAck[] = {0.5, 37}, presence[] = {0.5, 37},
                 firstData[] = {10, 50};
    const double pause = 5;
    const double listPause = wireless ? std::max(0.0, unitCount * (waitSeconds - 30.0)) + 1 : 1;
    // Presence stage: up to three queries, each with up to three unit lists.
    const double unitList = pause + cmdAck[w] + listAck[w];
    const double query = 3 * unitList + listPause + pause + cmdAck[w] + presence[w];
    const double presenceStage = 3 * query + std::max(0, waitSeconds) + pause;
    // Data stage: a command byte, its ACK, the first byte and a frame polled
    // every 2 s (the longest frame takes about 35 s on the line).
    const double dataRequest = pause + cmdAck[w] + firstData[w] + 2 * 2 + 35;
    return std::max(presenceStage, dataRequest) + 10;
}

}  // namespace zedacli
