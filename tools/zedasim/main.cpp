// zedasim: a host unit and its extension units on a pseudo-terminal.
//
//   zedasim [--link PATH] [--station FOLDER] [--units LIST] [--words UNIT=W,W,...] [--payload
//   UNIT=HEX]
//           [--present-from UNIT=K] [--silent UNIT=K] [--corrupt UNIT=K] [--empty UNIT=K]
//           [--nak-unit-list K] [--bad-presence-sum] [--short-presence]
//           [--wrong-ack K[=BYTE]] [--silent-command K] [--trickle] [--delay MS] [--split-ack MS]
//           [--nak-init K] [--init-ack-alone] [--init-bad-sum] [--init-answer UNIT=HEX]
//           [--verify-byte BYTE] [--loop-back] [--main-answer BYTE]
//           [--self-test UNIT=HEX] [--self-test-bad-sum UNIT] [--self-test-silent UNIT] [--verbose]
//
// K counts messages from 1 (command bytes and frames alike); BYTE is hex.
// --self-test gives the report's bytes before its checksum (fewer than 7 make
// a short report).
// Prints the device path on the first line of standard output, then serves
// until it is interrupted. --units names the present units (default 1 to 32).
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QStringList>
#include <QTextStream>
#include <cctype>
#include <csignal>
#include <cstdio>

#include "tools/cli/tool_args.h"
#include "tools/cli/tool_settings.h"
#include "tools/demorun/station_words.h"
#include "tools/simsupport/stop_signals.h"
#include "tools/zedasim/host_unit_sim.h"
#include "zeda/frames.h"

namespace {

constexpr const char* kTool = "zedasim";

const QString kUsage = QStringLiteral(
    "用法: zedasim [--link 路径] [--station 文件夹] [--units 列表] [--words 分机=字,字,...]\n"
    "              [--payload 分机=十六进制]\n"
    "              [--present-from 分机=K] [--silent 分机=K] [--corrupt 分机=K] [--empty 分机=K]\n"
    "              [--nak-unit-list K] [--bad-presence-sum] [--short-presence]\n"
    "              [--wrong-ack K[=字节]] [--silent-command K] [--trickle] [--delay 毫秒]\n"
    "              [--split-ack 毫秒]\n"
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
    "  --units 列表      在线的分机号，用逗号分隔（默认 1 到 32）\n"
    "  --verbose         把收到的每条消息写到标准错误\n"
    "其余选项注入故障：K 从 1 数起（命令字节和帧都算），字节为十六进制；--self-test 给出\n"
    "自检报告校验和之前的字节（少于 7 个为短报告）。\n"
    "退出状态: 0 被中断后结束；1 无法打开伪终端、链接或站点的数据库；2 用法错误，或设置文件\n"
    "不能使用\n");

int usage(const QString& why) {
    return toolcli::usageError(kTool, why, kUsage);
}

bool isHex(const QString& v) {
    if (v.size() % 2 != 0) return false;
    for (QChar c : v)
        if (!isxdigit(c.toLatin1())) return false;
    return true;
}

bool hexByte(const QString& v, quint8* out) {
    bool ok = false;
    const uint b = v.toUInt(&ok, 16);
    if (!ok || b > 0xFF) return false;
    *out = quint8(b);
    return true;
}

bool unitNumber(const QString& v, int* unit) {
    bool ok = false;
    *unit = v.toInt(&ok);
    return ok && *unit >= 1 && *unit <= 32;
}

bool unitPair(const QString& arg, int* unit, QString* value) {
    const int eq = arg.indexOf('=');
    if (eq < 0) return false;
    bool ok = false;
    *unit = arg.left(eq).toInt(&ok);
    *value = arg.mid(eq + 1);
    return ok && *unit >= 1 && *unit <= 32;
}

bool unitList(const QString& v, QList<int>* units) {
    for (const QString& p : v.split(',', Qt::SkipEmptyParts)) {
        int unit = 0;
        if (!unitNumber(p.trimmed(), &unit)) return false;
        units->append(unit);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (toolcli::helpRequested(argc, argv)) return toolcli::printUsage(kUsage);
    const toolcli::Arguments args =
        toolcli::readArguments(toolcli::arguments(argc, argv), {{"link", true},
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
    if (!args.ok()) return usage(args.error());
    if (!args.words().isEmpty()) return usage(toolcli::extraArgument(args.words().first()));

    QCoreApplication app(argc, argv);
    zedasim::HostUnitSim sim;
    QString linkPath;
    bool verbose = false;
    // In the order given: --station sets the units, a later --units changes them.
    for (const toolcli::Given& g : args.options()) {
        const QString& a = g.name;
        QString v = g.value;
        int unit = 0;
        bool ok = true;
        if (a == "link") {
            linkPath = v;
        } else if (a == "station") {
            if (!toolcli::useSettings(kTool, QDir(v).filePath("orva.ini"),
                                      toolcli::StationFolder::Needed))
                return toolcli::kUsageError;
            QString why;
            if (!demorun::useStationWords(sim, v, &why)) {
                toolcli::tell(kTool, why);
                return 1;
            }
        } else if (a == "units") {
            QList<int> units;
            ok = unitList(v, &units);
            if (ok) sim.setUnits(units);
        } else if (a == "words" || a == "payload") {
            ok = unitPair(v, &unit, &v);
            if (ok && a == "words") {
                QVector<quint16> words;
                for (const QString& w : v.split(',', Qt::SkipEmptyParts)) {
                    words << quint16(w.trimmed().toInt(&ok, 0));
                    if (!ok) break;
                }
                if (ok) sim.setUnitWords(unit, words);
            } else if (ok) {
                ok = isHex(v);
                sim.unit(unit).payload = QByteArray::fromHex(v.toLatin1());
            }
        } else if (a == "present-from" || a == "silent" || a == "corrupt" || a == "empty") {
            ok = unitPair(v, &unit, &v);
            const int k = ok ? v.toInt(&ok) : 0;
            if (ok && a == "present-from") sim.unit(unit).presentFromQuery = k;
            if (ok && a == "silent") sim.unit(unit).silentRequests = k;
            if (ok && a == "corrupt") sim.unit(unit).corruptRequests = k;
            if (ok && a == "empty") sim.unit(unit).emptyFrameRequests = k;
        } else if (a == "nak-unit-list") {
            sim.faults().nakUnitLists = v.toInt(&ok);
        } else if (a == "bad-presence-sum") {
            sim.faults().badPresenceChecksum = true;
        } else if (a == "short-presence") {
            sim.faults().shortPresence = true;
        } else if (a == "wrong-ack") {
            const QStringList kb = v.split('=');
            sim.faults().wrongAckAt = kb[0].toInt(&ok);
            if (ok && kb.size() > 1) ok = hexByte(kb[1], &sim.faults().wrongAckByte);
        } else if (a == "silent-command") {
            sim.faults().silentAt = v.toInt(&ok);
        } else if (a == "trickle") {
            sim.faults().trickle = true;
        } else if (a == "delay") {
            sim.faults().replyDelayMs = v.toInt(&ok);
        } else if (a == "split-ack") {
            sim.faults().splitAckMs = v.toInt(&ok);
        } else if (a == "nak-init") {
            sim.faults().nakInitFrames = v.toInt(&ok);
        } else if (a == "init-ack-alone") {
            sim.faults().initAckAlone = true;
        } else if (a == "init-bad-sum") {
            sim.faults().initAnswerBadSum = true;
        } else if (a == "init-answer" || a == "self-test") {
            ok = unitPair(v, &unit, &v) && isHex(v);
            if (ok && a == "init-answer")
                sim.unit(unit).initAnswer = QByteArray::fromHex(v.toLatin1());
            if (ok && a == "self-test") sim.unit(unit).selfTest = QByteArray::fromHex(v.toLatin1());
        } else if (a == "verify-byte" || a == "main-answer") {
            quint8 b = 0;
            ok = hexByte(v, &b);
            if (a == "verify-byte")
                sim.faults().verifyByte = b;
            else
                sim.faults().mainAnswer = b;
        } else if (a == "loop-back") {
            sim.faults().loopBackPlug = true;
        } else if (a == "self-test-bad-sum" || a == "self-test-silent") {
            ok = unitNumber(v, &unit);
            if (ok && a == "self-test-bad-sum") sim.unit(unit).selfTestBadSum = true;
            if (ok && a == "self-test-silent") sim.unit(unit).selfTestSilent = true;
        } else if (a == "verbose") {
            verbose = true;
        }
        if (!ok) return usage(QStringLiteral("选项 --%1 的值“%2”不对").arg(a, g.value));
    }

    QString error;
    if (!sim.open(&error)) {
        toolcli::tell(kTool, error);
        return 1;
    }
    if (!linkPath.isEmpty() && !sim.makeLink(linkPath, &error)) {
        toolcli::tell(kTool, error);
        return 1;
    }
    std::printf("%s\n", qPrintable(sim.devicePath()));
    std::fflush(stdout);
    if (verbose) {
        QObject::connect(&sim, &zedasim::HostUnitSim::messageReceived, [](const QByteArray& m) {
            std::fprintf(stderr, "<- %s\n", m.toHex(' ').constData());
        });
    }

    // Leave cleanly on SIGINT/SIGTERM, so the link is removed.
    simsupport::onStopSignal(&app, &QCoreApplication::quit);
    const int rc = app.exec();
    sim.close();
    return rc;
}
