#include "tools/zedacli/options.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cmath>

#include "tools/cli/tool_args.h"

namespace zedacli {

namespace {

struct CommandRow {
    const char* name;
    const char* synopsis;
    bool takesUnit;
    bool takesTable;
};
const CommandRow kCommands[] = {
    {"gather", "对 --units 中的分机做一次检测", false, false},
    {"init", "--unit N --table 十六进制|@文件  把地址表写入分机 N 并校验", true, true},
    {"check-comm", "串口自环测试（插头把发送和接收连在一起）", false, false},
    {"check-main", "主机自检", false, false},
    {"check-sub", "--unit N  分机 N 自检", true, false},
};

bool isHexDigit(QChar c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

const CommandRow* findCommand(const QString& name) {
    for (const CommandRow& c : kCommands)
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

// HEX: an even number of hex digits and nothing else; @FILE: the bytes of a
// regular file, at least one and never more than the largest table the
// control takes (at most one byte more is read, and that byte refuses it).
std::optional<QByteArray> readTable(const QString& v, QString* why) {
    if (v.startsWith('@')) {
        // Qt would open no file of an empty name, saying so in English.
        if (v.mid(1).trimmed().isEmpty()) {
            *why = QStringLiteral("--table 的值“%1”不对：@ 后面要写文件名").arg(v);
            return std::nullopt;
        }
        const auto refused = [&](const QString& what) {
            *why = QStringLiteral("--table 的值“%1”不对：%2").arg(v, what);
            return std::nullopt;
        };
        const auto tooLarge = [&] {
            return refused(QStringLiteral("文件大于 %1 字节").arg(kMaxTableBytes));
        };
        // Opened without waiting: a pipe with no writer would hold the run for
        // ever. Only a regular file is read; a device never ends.
        const int fd =
            ::open(QFile::encodeName(v.mid(1)).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QFile f;
        struct stat st {};
        if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            if (fd >= 0) ::close(fd);
            return refused(QStringLiteral("无法读取该文件"));
        }
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
            return refused(QStringLiteral("这不是普通文件"));
        if (st.st_size > kMaxTableBytes) return tooLarge();
        QByteArray bytes = f.read(kMaxTableBytes + 1);
        if (bytes.size() > kMaxTableBytes) return tooLarge();
        // As an empty hex table is: the unit takes no table of no bytes.
        if (bytes.isEmpty()) return refused(QStringLiteral("文件是空的，地址表至少要有 1 字节"));
        return bytes;
    }
    // Checked digit by digit: a pattern over the whole value gives up on a
    // long table (the matcher's stack), which would refuse a valid one.
    const bool hex = !v.isEmpty() && v.size() % 2 == 0 &&
                     std::all_of(v.begin(), v.end(), [](QChar c) { return isHexDigit(c); });
    if (!hex) {
        *why = QStringLiteral("--table 要用偶数个十六进制数字，或 @文件");
        return std::nullopt;
    }
    if (v.size() / 2 > kMaxTableBytes) {
        *why = QStringLiteral("--table 有 %1 字节，最多 %2 字节")
                   .arg(v.size() / 2)
                   .arg(kMaxTableBytes);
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
        QStringLiteral(
            "用法：zedacli --device 设备 [--units 列表] [--wait 秒数] [--wireless]\n"
            "              [--time-scale 倍数] [--app-path 文件夹] [--hang-after 秒数] 命令\n"
            "              [--unit N] [--table 十六进制|@文件]\n"
            "      zedacli --help\n"
            "像站点一样按 ProgID 加载串口通信控件，从命令行驱动它：每个事件输出一行\n"
            "\"event 代码 名称 unit=分机\"，取得数据后输出 \"data 十六进制\"。\n"
            "  --units 列表        分机号 1 到 32，用逗号分隔，每个只写一次（默认 1）\n"
            "  --wait 秒数         控件等待回答的时间，0 到 %3（默认 4）\n"
            "  --time-scale 倍数   每个停顿和超时的倍数，大于 0、不超过 %2（默认 1）\n"
            "  --hang-after 秒数   这么久没有事件就算停住\n"
            "  --table             地址表，最多 %1 字节\n"
            "命令：\n")
            .arg(kMaxTableBytes)
            .arg(kMaxTimeScale)
            .arg(kMaxWaitSeconds);
    for (const CommandRow& c : kCommands)
        text +=
            QStringLiteral("  %1 %2\n")
                .arg(QString::fromLatin1(c.name).leftJustified(11), QString::fromUtf8(c.synopsis));
    text += QStringLiteral(
        "退出状态：0 成功（gather：每个分机都读到了数据）；否则最后的失败事件的代码，\n"
        "另有一行说明没有做成的部分；1 无法加载控件，或输出没有全部写出（另有一行说明\n"
        "原因）；2 用法错误，或命令没有开始；124 交换停住\n");
    return text;
}

bool isUnitList(const QString& text) {
    const QStringList pieces = text.split(',');
    QList<int> seen;
    for (const QString& p : pieces) {
        const QString t = p.trimmed();
        if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
            return false;
        const int u = t.toInt();
        if (u < 1 || u > 32 || seen.contains(u)) return false;
        seen << u;
    }
    return true;
}

ParseResult parseArguments(const QStringList& args) {
    Options o;
    const auto fail = &ParseResult::refused;
    const toolcli::Arguments a = toolcli::readArguments(args, {{"device", true},
                                                               {"units", true},
                                                               {"wait", true},
                                                               {"wireless", false},
                                                               {"time-scale", true},
                                                               {"app-path", true, "文件夹"},
                                                               {"hang-after", true},
                                                               {"unit", true},
                                                               {"table", true}});
    if (!a.ok()) return fail(a.error());
    if (a.words().size() > 1) return fail(QStringLiteral("多余的命令：%1").arg(a.words()[1]));
    if (!a.words().isEmpty()) {
        o.command = a.words().first();
        if (!findCommand(o.command)) return fail(QStringLiteral("未知的命令：%1").arg(o.command));
    }
    o.wireless = a.isSet("wireless");
    o.device = a.value("device");
    o.appPath = a.value("app-path");
    bool ok = true;
    if (a.isSet("units")) {
        o.units = a.value("units");
        if (!isUnitList(o.units))
            return fail(QStringLiteral("--units 的值“%1”不对：应为 1 到 32 的分机号，用逗号分隔，"
                                       "每个只写一次")
                            .arg(o.units));
    }
    if (!a.wholeNumber("wait", 0, kMaxWaitSeconds, &o.waitSeconds))
        return fail(toolcli::wholeNumberWanted("wait", 0, kMaxWaitSeconds));
    if (a.isSet("time-scale")) {
        o.timeScale = a.value("time-scale").toDouble(&ok);
        if (!ok || !(o.timeScale > 0) || !(o.timeScale <= kMaxTimeScale))
            return fail(QStringLiteral("--time-scale 的值“%1”不对：应为大于 0、不超过 %2 的倍数")
                            .arg(a.value("time-scale"))
                            .arg(kMaxTimeScale));
    }
    if (a.isSet("hang-after")) {
        const double s = a.value("hang-after").toDouble(&ok);
        if (!ok || !std::isfinite(s) || !(s > 0))
            return fail(QStringLiteral("--hang-after 的值“%1”不对：应为大于 0 的有限秒数")
                            .arg(a.value("hang-after")));
        o.hangAfter = s;
    }
    const bool haveUnit = a.isSet("unit");
    if (haveUnit) {
        const QString v = a.value("unit");
        if (!isUnitList(v) || v.contains(','))
            return fail(QStringLiteral("--unit 要用一个分机号 1 到 32"));
        o.unit = v.trimmed().toInt();
    }
    const bool haveTable = a.isSet("table");
    if (haveTable) {
        QString why;
        const std::optional<QByteArray> t = readTable(a.value("table"), &why);
        if (!t) return fail(why);
        if (t->size() > kMaxTableBytes)
            return fail(QStringLiteral("--table 最多 %1 字节").arg(kMaxTableBytes));
        o.table = *t;
    }
    if (o.device.isEmpty()) return fail(QStringLiteral("缺少 --device 设备"));
    if (o.command.isEmpty())
        return fail(QStringLiteral("缺少命令：%1").arg(commandNames().join(QStringLiteral("、"))));
    const CommandRow* c = findCommand(o.command);
    if (c->takesUnit && !haveUnit) return fail(QStringLiteral("%1 要用 --unit N").arg(o.command));
    if (!c->takesUnit && haveUnit) return fail(QStringLiteral("%1 不用 --unit").arg(o.command));
    if (c->takesTable && !haveTable)
        return fail(QStringLiteral("%1 要用 --table 十六进制|@文件").arg(o.command));
    if (!c->takesTable && haveTable) return fail(QStringLiteral("%1 不用 --table").arg(o.command));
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
