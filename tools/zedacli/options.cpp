#include "tools/zedacli/options.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace zedacli {

namespace {

struct CommandRow {
    const char* name;
    const char* synopsis;
    bool takesUnit;
    bool takesTable;
};
const CommandRow kCommands[] = {
    {"gather", "a measurement round over --units", false, false},
    {"init", "--unit N --table HEX|@FILE  write an address table into unit N and verify it", true,
     true},
    {"check-comm", "loop-back test of the serial line (a plug joins send and receive)", false,
     false},
    {"check-main", "the host unit's self-test", false, false},
    {"check-sub", "--unit N  the self-test of extension unit N", true, false},
};

const CommandRow* findCommand(const QString& name) {
    for (const CommandRow& c : kCommands)
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

// HEX: an even number of hex digits and nothing else; @FILE: the file's bytes.
// A file is never read past the largest table the control takes: a device
// or pipe (/dev/zero) has no size to check first, so at most one byte more
// is read, and that byte refuses it.
std::optional<QByteArray> readTable(const QString& v, QString* why) {
    if (v.startsWith('@')) {
        QFile f(v.mid(1));
        const auto tooLarge = [&] {
            *why = QString("--table: %1 is larger than %2 bytes").arg(v.mid(1)).arg(kMaxTableBytes);
            return std::nullopt;
        };
        if (!f.open(QIODevice::ReadOnly)) {
            *why = QString("--table: cannot read %1: %2").arg(v.mid(1), f.errorString());
            return std::nullopt;
        }
        if (f.size() > kMaxTableBytes) return tooLarge();
        QByteArray bytes = f.read(kMaxTableBytes + 1);
        if (bytes.size() > kMaxTableBytes) return tooLarge();
        return bytes;
    }
    static const QRegularExpression hex("^([0-9A-Fa-f]{2})+$");
    if (!hex.match(v).hasMatch()) {
        *why = "--table takes an even number of hex digits, or @FILE";
        return std::nullopt;
    }
    return QByteArray::fromHex(v.toLatin1());
}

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
        "               [--unit N] [--table HEX|@FILE]\n"
        "       zedacli --help\n"
        "commands:\n";
    for (const CommandRow& c : kCommands)
        text += QString("  %1 %2\n").arg(QString::fromLatin1(c.name).leftJustified(11), c.synopsis);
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
    bool haveUnit = false;
    bool haveTable = false;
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
        static const QStringList withValue = {"--device",     "--units",    "--wait",
                                              "--time-scale", "--app-path", "--hang-after",
                                              "--unit",       "--table"};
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
            if (!ok || !std::isfinite(o.timeScale) || !(o.timeScale > 0))
                return fail("--time-scale takes a finite factor above 0");
        } else if (a == "--app-path") {
            o.appPath = v;
        } else if (a == "--hang-after") {
            const double s = v.toDouble(&ok);
            if (!ok || !(s > 0)) return fail("--hang-after takes seconds above 0");
            o.hangAfter = s;
        } else if (a == "--unit") {
            if (!isUnitList(v) || v.contains(',')) return fail("--unit takes one unit number 1-32");
            o.unit = v.trimmed().toInt();
            haveUnit = true;
        } else if (a == "--table") {
            QString why;
            const std::optional<QByteArray> t = readTable(v, &why);
            if (!t) return fail(why);
            if (t->size() > kMaxTableBytes)
                return fail(QString("--table: at most %1 bytes").arg(kMaxTableBytes));
            o.table = *t;
            haveTable = true;
        }
    }
    if (!haveDevice) return fail("--device is required");
    if (o.command.isEmpty()) return fail("no command given");
    const CommandRow* c = findCommand(o.command);
    if (c->takesUnit && !haveUnit) return fail(o.command + " needs --unit N");
    if (!c->takesUnit && haveUnit) return fail(o.command + " takes no --unit");
    if (c->takesTable && !haveTable) return fail(o.command + " needs --table HEX|@FILE");
    if (!c->takesTable && haveTable) return fail(o.command + " takes no --table");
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

double initSilenceSeconds(bool wireless) {
    const int w = wireless ? 1 : 0;
    const double cmdAck[] = {0.5, 10}, reply[] = {2, 10}, halves[] = {20, 40};
    const double pause = 5, framePause = 2;
    // The longest quiet stretch: from the table frame's ceSented over its
    // pause and reply time-out, the pause between the halves and the verify
    // half's command byte to the verify command's ceSented.
    const double writeToVerify = framePause + reply[w] + halves[w] + pause + cmdAck[w];
    // A NAK repeats the write from its command byte.
    const double repeat = framePause + reply[w] + pause + cmdAck[w];
    return std::max(writeToVerify, repeat) + 10;
}

double checkSilenceSeconds(const QString& command, bool wireless) {
    const int w = wireless ? 1 : 0;
    const double cmdAck[] = {0.5, 10}, mainAnswer[] = {10, 20}, subReply[] = {30, 60};
    const double pause = 5;
    double s = pause + cmdAck[w];
    if (command == "check-main") s += mainAnswer[w];
    if (command == "check-sub") s += subReply[w];
    return s + 10;
}

double initLineSeconds(int tableBytes) {
    return (tableBytes + 5) * 10.0 / 9600.0;
}

}  // namespace zedacli
