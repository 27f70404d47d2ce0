/*
 * Turns zedasim's command line into an ordered list of Steps without touching any simulator.
 * parseArguments walks the given options in order: --link and --verbose go straight into Options,
 * --station becomes a station step, a switch found in kFlags becomes a closure that sets one
 * Faults bool, and every other option goes through readValue. readValue checks the value with the
 * small parsers below and returns a closure holding the parsed value, or an empty function and a
 * description of what was wanted. main later runs the closures against the simulator in the order
 * given, so later options override earlier ones.
 */
#include "tools/zedasim/options.h"

#include <QByteArray>
#include <QPair>
#include <QRegularExpression>
#include <QVector>

#include "tools/cli/tool_args.h"
#include "tools/zedasim/host_unit_sim.h"

namespace zedasim {

namespace {

using Apply = std::function<void(HostUnitSim&)>;

constexpr int kLastUnit = 32;

// The pattern is compiled again on every call; callers anchor it with ^ and $ to test the whole
// text.
bool matches(const char* pattern, const QString& text) {
    return QRegularExpression(QString::fromLatin1(pattern)).match(text).hasMatch();
}

// A whole number above 0, in decimal digits.
std::optional<int> count(const QString& text) {
    // Surrounding blanks are dropped, so " 3" counts as 3.
    const QString t = text.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    // The regex refuses signs, blanks and empty text, ok refuses digit strings beyond int (e.g.
    // "99999999999"), and n < 1 refuses "0" and "000".
    if (!matches("^[0-9]+$", t) || !ok || n < 1) return std::nullopt;
    return n;
}

std::optional<int> unitNumber(const QString& text) {
    const std::optional<int> n = count(text);
    // Only 1 to kLastUnit passes, so "33" is refused like "0".
    return n && *n <= kLastUnit ? n : std::nullopt;
}

// "UNIT=VALUE".
std::optional<QPair<int, QString>> unitPair(const QString& text) {
    // The split is at the first '=', so "3=a=b" gives unit 3 and value "a=b", which the value's
    // own parser then refuses; no '=' at all refuses the pair.
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq < 0) return std::nullopt;
    const std::optional<int> unit = unitNumber(text.left(eq));
    if (!unit) return std::nullopt;
    return qMakePair(*unit, text.mid(eq + 1));
}

// Each unit once, no empty item.
std::optional<QList<int>> unitList(const QString& text) {
    QList<int> units;
    for (const QString& item : text.split(QLatin1Char(','))) {
        const std::optional<int> unit = unitNumber(item);
        // An empty item (from "1,,2", a trailing comma or an empty value) fails unitNumber; a
        // repeated unit is refused rather than ignored.
        if (!unit || units.contains(*unit)) return std::nullopt;
        units << *unit;
    }
    return units;
}

// Decimal or 0x-hex words of 16 bits, no empty item ("010" is ten, not octal).
std::optional<QVector<quint16>> wordList(const QString& text) {
    QVector<quint16> words;
    for (const QString& item : text.split(QLatin1Char(','))) {
        const QString t = item.trimmed();
        bool ok = false;
        uint w = 0;
        // With the 0x prefix the digits after it are read as hex; any other leading 0 stays
        // decimal because only the plain-digit pattern is tried next.
        if (matches("^0[xX][0-9A-Fa-f]+$", t))
            w = t.mid(2).toUInt(&ok, 16);
        else if (matches("^[0-9]+$", t))
            w = t.toUInt(&ok, 10);
        // Text matching neither pattern (e.g. "-1" or "") leaves ok false; "65536" and "0x10000"
        // pass parsing but exceed 16 bits.
        if (!ok || w > 0xFFFF) return std::nullopt;
        words << quint16(w);
    }
    return words;
}

// An even number of hex digits, at least two.
std::optional<QByteArray> hexBytes(const QString& text) {
    // Whole pairs only, so "ABC" and "" are refused and fromHex never meets an odd or bad digit;
    // "0a1B" gives the bytes 0A 1B.
    if (!matches("^([0-9A-Fa-f]{2})+$", text)) return std::nullopt;
    return QByteArray::fromHex(text.toLatin1());
}

std::optional<quint8> hexByte(const QString& text) {
    // Not trimmed, unlike count; one digit is allowed, so "F" is 0F.
    if (!matches("^[0-9A-Fa-f]{1,2}$", text)) return std::nullopt;
    // The regex guarantees a valid hex number of at most FF, so the conversion result is not
    // checked.
    return quint8(text.toUInt(nullptr, 16));
}

// These texts follow "应为" in the refusal message, hence the leading space on some.
const char* const kUnitCount = " 分机=K（分机号 1 到 32，K 为大于 0 的整数）";
const char* const kUnitHex = " 分机=十六进制（分机号 1 到 32，偶数个十六进制数字）";
const char* const kCount = "大于 0 的整数";
const char* const kMs = "大于 0 的整数毫秒数";
const char* const kByte = "一到两位十六进制数（00 到 FF）";
const char* const kUnit = " 1 到 32 的分机号";

// What an option with a value does to the simulator; an empty function when
// the value is refused. *wants gets what the option takes, as it follows
// "应为".
Apply readValue(const QString& name, const QString& v, const char** wants) {
    // Each branch sets *wants before checking the value, so a refusal always has its text; a name
    // no branch knows leaves *wants as the caller set it and gets an empty function.
    if (name == "units") {
        *wants = " 1 到 32 的分机号，用逗号分隔，每个只写一次";
        const auto units = unitList(v);
        // The closure keeps its own copy of the parsed list, so it outlives this call.
        if (units) return [u = *units](HostUnitSim& s) { s.setUnits(u); };
    } else if (name == "words") {
        *wants = " 分机=字,字,...（分机号 1 到 32，字为 0 到 65535，十进制或 0x 开头的十六进制）";
        const auto pair = unitPair(v);
        const auto words = pair ? wordList(pair->second) : std::nullopt;
        if (words) return [u = pair->first, w = *words](HostUnitSim& s) { s.setUnitWords(u, w); };
    } else if (name == "payload" || name == "init-answer" || name == "self-test") {
        *wants = kUnitHex;
        const auto pair = unitPair(v);
        const auto bytes = pair ? hexBytes(pair->second) : std::nullopt;
        // The three options share one parse; only the field each closure sets differs.
        if (!bytes) return {};
        const int u = pair->first;
        // unit(u) indexes the QMap, so naming a unit not yet set up creates it with UnitSetup's
        // defaults.
        if (name == "payload") return [u, b = *bytes](HostUnitSim& s) { s.unit(u).payload = b; };
        if (name == "init-answer")
            return [u, b = *bytes](HostUnitSim& s) { s.unit(u).initAnswer = b; };
        return [u, b = *bytes](HostUnitSim& s) { s.unit(u).selfTest = b; };
    } else if (name == "present-from" || name == "silent" || name == "corrupt" || name == "empty") {
        *wants = kUnitCount;
        const auto pair = unitPair(v);
        const auto k = pair ? count(pair->second) : std::nullopt;
        if (!k) return {};
        // A pointer to member picks the int field, so one closure serves all four options.
        int UnitSetup::*field = name == "present-from" ? &UnitSetup::presentFromQuery
                                : name == "silent"     ? &UnitSetup::silentRequests
                                : name == "corrupt"    ? &UnitSetup::corruptRequests
                                                       : &UnitSetup::emptyFrameRequests;
        return [u = pair->first, k = *k, field](HostUnitSim& s) { s.unit(u).*field = k; };
    } else if (name == "nak-unit-list" || name == "silent-command" || name == "nak-init" ||
               name == "delay" || name == "split-ack" || name == "babble" || name == "hang-up") {
        // The millisecond options parse like counts; only the wanted text differs.
        const bool ms = name == "delay" || name == "split-ack";
        *wants = ms ? kMs : kCount;
        const auto k = count(v);
        if (!k) return {};
        // The final arm is split-ack, the only name of this branch left.
        int Faults::*field = name == "nak-unit-list"    ? &Faults::nakUnitLists
                             : name == "silent-command" ? &Faults::silentAt
                             : name == "nak-init"       ? &Faults::nakInitFrames
                             : name == "delay"          ? &Faults::replyDelayMs
                             : name == "babble"         ? &Faults::babbleAt
                             : name == "hang-up"        ? &Faults::hangUpAt
                                                        : &Faults::splitAckMs;
        return [k = *k, field](HostUnitSim& s) { s.faults().*field = k; };
    } else if (name == "wrong-ack") {
        *wants = " K 或 K=字节（K 为大于 0 的整数，字节为一到两位十六进制数）";
        const qsizetype eq = v.indexOf(QLatin1Char('='));
        // "3" sets only the position and keeps wrongAckByte; "3=1f" also sets 1F; "3=" and "=1f"
        // are refused.
        const auto k = count(eq < 0 ? v : v.left(eq));
        const auto byte = eq < 0 ? std::nullopt : hexByte(v.mid(eq + 1));
        if (k && (eq < 0 || byte))
            return [k = *k, byte](HostUnitSim& s) {
                s.faults().wrongAckAt = k;
                // An absent byte leaves any byte set by an earlier --wrong-ack in place.
                if (byte) s.faults().wrongAckByte = *byte;
            };
    } else if (name == "verify-byte" || name == "main-answer") {
        *wants = kByte;
        const auto byte = hexByte(v);
        // verifyByte is an int, so this path can set 00 to FF but never its -1 default.
        if (byte && name == "verify-byte")
            return [b = *byte](HostUnitSim& s) { s.faults().verifyByte = b; };
        if (byte) return [b = *byte](HostUnitSim& s) { s.faults().mainAnswer = b; };
    } else if (name == "self-test-bad-sum" || name == "self-test-silent") {
        *wants = kUnit;
        const auto unit = unitNumber(v);
        bool UnitSetup::*field =
            name == "self-test-bad-sum" ? &UnitSetup::selfTestBadSum : &UnitSetup::selfTestSilent;
        // The unit's flag can only be switched on here, never back off.
        if (unit) return [u = *unit, field](HostUnitSim& s) { s.unit(u).*field = true; };
    }
    return {};
}

// The faults a flag switches on.
const struct {
    const char* name;
    bool Faults::*field;
} kFlags[] = {
    {"bad-presence-sum", &Faults::badPresenceChecksum},
    {"short-presence", &Faults::shortPresence},
    {"trickle", &Faults::trickle},
    {"init-ack-alone", &Faults::initAckAlone},
    {"init-bad-sum", &Faults::initAnswerBadSum},
    {"loop-back", &Faults::loopBackPlug},
};

Apply readFlag(const QString& name) {
    for (const auto& f : kFlags)
        if (name == QLatin1String(f.name))
            return [field = f.field](HostUnitSim& s) { s.faults().*field = true; };
    // Names missing from kFlags get an empty function, which sends parseArguments on to readValue.
    return {};
}

}  // namespace

QString usageText() {
    return QStringLiteral(
        "用法：zedasim [--link 路径] [--station 文件夹] [--units 列表] [--words 分机=字,字,...]\n"
        "              [--payload 分机=十六进制]\n"
        "              [--present-from 分机=K] [--silent 分机=K] [--corrupt 分机=K] [--empty "
        "分机=K]\n"
        "              [--nak-unit-list K] [--bad-presence-sum] [--short-presence]\n"
        "              [--wrong-ack K[=字节]] [--silent-command K] [--trickle] [--delay 毫秒]\n"
        "              [--split-ack 毫秒] [--babble K] [--hang-up K]\n"
        "              [--nak-init K] [--init-ack-alone] [--init-bad-sum] [--init-answer "
        "分机=十六进制]\n"
        "              [--verify-byte 字节] [--loop-back] [--main-answer 字节]\n"
        "              [--self-test 分机=十六进制] [--self-test-bad-sum 分机] [--self-test-silent "
        "分机]\n"
        "              [--verbose]\n"
        "      zedasim --help\n"
        "在伪终端上模拟主机和它的分机：标准输出的第一行是设备路径，然后一直服务到被中断。\n"
        "  --link 路径       在该路径放一个指向设备的链接\n"
        "  --station 文件夹  该站点文件夹（含 orva.ini 和 station/）的分机在线，按该粮库的接线\n"
        "                    发送今天合理的读数\n"
        "  --units 列表      在线的分机号，用逗号分隔，每个只写一次（默认 1 到 32）\n"
        "  --words 分机=字,… 该分机发送的字：0 到 65535，十进制或 0x 开头的十六进制\n"
        "  --verbose         把收到的每条消息写到标准错误\n"
        "  --babble K        第 K 条消息的回答不停地重复发送（线路一直在发），此后不再回答\n"
        "  --hang-up K       收到第 K 条消息时挂断线路（如同拔掉串口转换器），此后不再回答\n"
        "其余选项注入故障：分机号为 1 到 32；K 和毫秒数为大于 0 的整数，K 从 1 数起（命令字节\n"
        "和帧都算）；字节为一到两位十六进制数；十六进制为偶数个数字。--self-test 给出自检报告\n"
        "校验和之前的字节（少于 7 个为短报告）。\n"
        "退出状态：0 被中断后结束；1 无法打开伪终端、链接或站点的数据库，或设备路径没有写到\n"
        "标准输出；2 用法错误，或设置文件不能使用\n");
}

ParseResult parseArguments(const QStringList& args) {
    // fail turns an error text into a refused ParseResult.
    const auto fail = &ParseResult::refused;
    // The bool of each pair says whether the option takes a value.
    const toolcli::Arguments a = toolcli::readArguments(args, {{"link", true},
                                                               {"station", true},
                                                               {"units", true},
                                                               {"words", true},
                                                               {"payload", true},
                                                               {"present-from", true},
                                                               {"silent", true},
                                                               {"corrupt", true},
                                                               {"empty", true},
                                                               {"nak-unit-list", true},
                                                               {"bad-presence-sum", false},
                                                               {"short-presence", false},
                                                               {"wrong-ack", true},
                                                               {"silent-command", true},
                                                               {"trickle", false},
                                                               {"delay", true},
                                                               {"split-ack", true},
                                                               {"babble", true},
                                                               {"hang-up", true},
                                                               {"nak-init", true},
                                                               {"init-ack-alone", false},
                                                               {"init-bad-sum", false},
                                                               {"init-answer", true},
                                                               {"verify-byte", true},
                                                               {"loop-back", false},
                                                               {"main-answer", true},
                                                               {"self-test", true},
                                                               {"self-test-bad-sum", true},
                                                               {"self-test-silent", true},
                                                               {"verbose", false}});
    if (!a.ok()) return fail(a.error());
    // A bare word left after the options is refused as an extra argument.
    if (!a.words().isEmpty()) return fail(toolcli::extraArgument(a.words().first()));

    Options o;
    // Options are taken in the order given because main applies the steps in that order: --station
    // then --units leaves the --units list present.
    for (const toolcli::Given& g : a.options()) {
        const auto refused = [&g](const char* wants) {
            // The message names the option, repeats the value and ends with what readValue said it
            // wants.
            return QStringLiteral("选项 --%1 的值“%2”不对：应为%3")
                .arg(g.name, g.value, QString::fromUtf8(wants));
        };
        if (g.name == "verbose") {
            o.verbose = true;
        } else if (g.name == "link" || g.name == "station") {
            const bool link = g.name == "link";
            // A path or folder of only blanks is refused; otherwise the value is kept untrimmed, a
            // repeated --link keeps the last, and each --station adds its own step.
            if (g.value.trimmed().isEmpty()) return fail(refused(link ? "路径" : "站点文件夹"));
            if (link)
                o.link = g.value;
            else
                o.steps << Step{g.value, {}};
        } else if (Apply flag = readFlag(g.name)) {
            o.steps << Step{{}, flag};
        } else {
            // Starts empty so the message stays well formed even if readValue sets nothing.
            const char* wants = "";
            Apply apply = readValue(g.name, g.value, &wants);
            if (!apply) return fail(refused(wants));
            o.steps << Step{{}, apply};
        }
    }
    // An Options with no error text marks the whole command line as accepted.
    return {o, {}};
}

}  // namespace zedasim
