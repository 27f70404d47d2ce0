// zedacli: drives the serial-protocol control from the command line, for
// technicians and tests. It hosts the control by its ProgID, as the station
// does, and prints one line per event:
//   event CODE NAME unit=WORKFJ
//   data HEX            (the bytes GetData hands out: after ceDataReceived in
//                        gather and init, after ceDeviceOk/ceDeviceError in
//                        check-main and check-sub)
// Exit status: 0 after the final success event, when the command did all its
// work and every line reached standard output; else the code of the last
// failure event (3, 4, 5, 8, 9, 10, 51) and a line saying what was not done.
// 2 for a usage error, 124 when the control went silent for --hang-after
// seconds, 1 when the control cannot be loaded or the lines could not be
// written whole (a full disk: the line says so).
//
// Final events:
//   gather      cefinished, a success only when every unit asked for delivered
//               its data; cePortError, cePortBusy, ceTimeout
//   init        ceDeviceOk; cePortError, cePortBusy, ceTimeout, and ceDataError once the
//               verify command is out (a ceSumError or ceDataError of the
//               write half does not end it)
//   check-comm, check-main
//               ceDeviceOk; ceDeviceError, ceTimeout, cePortError, cePortBusy
//   check-sub   the same, and ceSumError, ceFJError (a short reply's
//               ceDataError does not end it, but the verdict on it is no
//               success)
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/controlhost.h"
#include "platform/serial_lock_name.h"
#include "platform/settings.h"
#include "tools/cli/tool_args.h"
#include "tools/cli/tool_output.h"
#include "tools/zedacli/gather_account.h"
#include "tools/zedacli/options.h"
#include "tools/zedacli/port_problem.h"
#include "tools/zedacli/undone.h"
#include "zeda/zeda_interface.h"

namespace {

QString hexLine(const common::ByteArray& data) {
    QStringList parts;
    for (std::uint8_t b : data.bytes) parts << QString("%1").arg(b, 2, 16, QLatin1Char('0'));
    return parts.join(' ');
}

// What a command does with the control's events.
struct Command {
    // The exit status once `event` has come, or nullopt while the exchange goes on.
    std::function<std::optional<int>(int event)> final;
    // Events after which GetData is called and its bytes printed.
    QList<int> dataEvents;
    // What a command that failed with `status` left undone, one line; ""
    // when that is told already (a port that could not be opened has a line
    // of its own).
    std::function<QString(int status)> shortfall;
};

std::optional<int> selfTestFinal(int event, bool sub) {
    switch (event) {
        case zeda::ceDeviceOk:
            return 0;
        case zeda::ceDeviceError:
        case zeda::ceTimeout:
        case zeda::cePortError:
        case zeda::cePortBusy:
            return event;
        case zeda::ceSumError:
        case zeda::ceFJError:
            return sub ? std::optional<int>(event) : std::nullopt;
        default:
            return std::nullopt;
    }
}

Command commandFor(const zedacli::Options& o, zeda::ZedaInterface* control) {
    const QString& name = o.command;
    const auto undone = [name, unit = o.unit](int status) {
        return zedacli::undoneLine(name, unit, status);
    };
    if (name == "init") {
        // The verify command is out once a ceSented comes in csInitCheckFoot;
        // a ceDataError before that belongs to the write half.
        auto verifySent = std::make_shared<bool>(false);
        return {[control, verifySent](int event) -> std::optional<int> {
                    if (event == zeda::ceSented && control->commState() == zeda::csInitCheckFoot)
                        *verifySent = true;
                    switch (event) {
                        case zeda::ceDeviceOk:
                            return 0;
                        case zeda::cePortError:
                        case zeda::cePortBusy:
                        case zeda::ceTimeout:
                            return event;
                        case zeda::ceDataError:
                            return *verifySent ? std::optional<int>(event) : std::nullopt;
                        default:
                            return std::nullopt;
                    }
                },
                {zeda::ceDataReceived},
                undone};
    }
    if (name == "check-comm") return {[](int e) { return selfTestFinal(e, false); }, {}, undone};
    if (name == "check-main")
        return {[](int e) { return selfTestFinal(e, false); },
                {zeda::ceDeviceOk, zeda::ceDeviceError},
                undone};
    if (name == "check-sub") {
        // A short report is judged all the same, but on part of it only: a
        // verdict of sound then is no success.
        auto shortReport = std::make_shared<bool>(false);
        return {[shortReport](int e) {
                    if (e == zeda::ceDataError) *shortReport = true;
                    const std::optional<int> final = selfTestFinal(e, true);
                    return final == 0 && *shortReport ? std::optional<int>(zeda::ceDataError)
                                                      : final;
                },
                {zeda::ceDeviceOk, zeda::ceDeviceError},
                [shortReport, undone](int status) {
                    // A verdict on a short report is told with it.
                    const QString line = undone(status);
                    return *shortReport && status != zeda::ceDataError
                               ? line + QStringLiteral("；") + undone(zeda::ceDataError)
                               : line;
                }};
    }
    // A round is a success only when every unit asked for delivered its data.
    QList<int> asked;
    for (const QString& unit : o.units.split(QLatin1Char(','))) asked << unit.toInt();
    auto account = std::make_shared<zedacli::GatherAccount>(asked);
    auto portFailed = std::make_shared<bool>(false);
    return {
        [account, portFailed, control](int event) -> std::optional<int> {
            account->note(event, control->WorkFJ());
            switch (event) {
                case zeda::cePortError:
                case zeda::cePortBusy:
                    *portFailed = true;
                    return account->status();
                case zeda::cefinished:
                case zeda::ceTimeout:
                    return account->status();
                default:
                    return std::nullopt;
            }
        },
        {zeda::ceDataReceived},
        [account, portFailed](int) { return *portFailed ? QString() : account->notReadLine(); }};
}

// Wall-clock seconds without an event after which the control counts as hung.
double silenceSeconds(const zedacli::Options& o) {
    if (o.hangAfter) return *o.hangAfter;
    if (o.command == "init")
        return zedacli::initSilenceSeconds(o.wireless) * o.timeScale +
               zedacli::initLineSeconds(o.table.size());
    if (o.command.startsWith("check-"))
        return zedacli::checkSilenceSeconds(o.command, o.wireless) * o.timeScale;
    const int unitCount = int(o.units.split(',').size());
    return zedacli::gatherSilenceSeconds(unitCount, o.waitSeconds, o.wireless) * o.timeScale;
}

}  // namespace

int main(int argc, char** argv) {
    if (toolcli::helpRequested(argc, argv)) return toolcli::printUsage(zedacli::usageText());
    const zedacli::ParseResult parsed = zedacli::parseArguments(toolcli::arguments(argc, argv));
    if (!parsed.options) return toolcli::usageError("zedacli", parsed.error, zedacli::usageText());
    QCoreApplication app(argc, argv);
    const zedacli::Options& o = *parsed.options;

    // In-memory overrides only: the station's settings file stays untouched.
    auto& settings = platform::Settings::instance();
    const int port = 1;
    // A relative device is taken from the current folder, as a command line
    // names files; the settings would take it from their own folder.
    const QString device = QFileInfo(o.device).absoluteFilePath();
    settings.setOverride(platform::Settings::portKey(port), device);
    settings.setOverride(platform::Settings::kTimeScale, o.timeScale);

    QString error;
    QObject* object = platform::createControl(zeda::kProgId, &app, &error);
    zeda::ZedaInterface* control = object ? zeda::asZeda(object) : nullptr;
    if (!control) {
        toolcli::tell("zedacli", QStringLiteral("无法加载串口通信控件：%1")
                                     .arg(object ? QStringLiteral("它不是串口通信控件") : error));
        return 1;
    }

    QEventLoop loop;
    std::optional<int> status;
    bool hung = false;
    QTimer hang;
    hang.setSingleShot(true);
    const double hangSeconds = silenceSeconds(o);
    hang.setInterval(int(std::min(hangSeconds * 1000.0, 2.0e9)));
    QObject::connect(&hang, &QTimer::timeout, [&] {
        hung = true;
        loop.quit();
    });

    const Command command = commandFor(o, control);
    toolcli::Output out("zedacli");
    control->connectOnComm(&app, [&](int event) {
        out.line(QString("event %1 %2 unit=%3")
                     .arg(event)
                     .arg(zeda::commEventName(event))
                     .arg(control->WorkFJ()));
        if (command.dataEvents.contains(event)) {
            common::ByteArray data;
            control->GetData(data);
            out.line("data " + hexLine(data));
        }
        // The control says only that it could not open the port: why, once.
        if (event == zeda::cePortError && !status)
            toolcli::tell(
                "zedacli",
                QStringLiteral("无法打开串口 %1：%2").arg(device, zedacli::portProblem(device)));
        if (event == zeda::cePortBusy && !status) {
            // Another's lock, or one of this very process that Qt refused.
            std::optional<QString> lockName = platform::serialLockNameInTheWay(device);
            if (!lockName) lockName = platform::serialLockOfThisProcess(device);
            toolcli::tell(
                "zedacli",
                QStringLiteral("串口 %1 按正被使用处理：%2")
                    .arg(device, lockName.value_or(QStringLiteral("端口的锁文件名不能使用"))));
        }
        hang.start();
        // Only recorded here: the loop ends once this handler has returned.
        if (!status) {
            status = command.final(event);
            if (status) QTimer::singleShot(0, &loop, &QEventLoop::quit);
        }
    });

    control->setComPort(port);
    control->setFenJiNo(o.units);
    control->setWaitAnswerTime(o.waitSeconds);
    control->setWireless(o.wireless);
    control->setAppPath(o.appPath.isEmpty() ? QDir::currentPath() : o.appPath);

    hang.start();
    bool started = true;
    if (o.command == "init") {
        control->setWorkFJ(quint8(o.unit));
        started = control->Init(
            common::ByteArray(std::vector<std::uint8_t>(o.table.begin(), o.table.end())), &error);
    } else if (o.command == "check-comm") {
        control->CheckComm();
    } else if (o.command == "check-main") {
        control->CheckMain();
    } else if (o.command == "check-sub") {
        control->setFenJiNo(QString::number(o.unit));
        started = control->CheckSub(&error);
    } else {
        started = control->DataGather(&error);
    }
    if (!started) {
        toolcli::tell("zedacli", error);
        control->clos();
        return out.status(2);
    }
    if (!status && !hung) loop.exec();
    control->clos();
    if (status) {
        if (*status != 0)
            if (const QString undone = command.shortfall(*status); !undone.isEmpty())
                toolcli::tell("zedacli", undone);
        return out.status(*status);
    }
    toolcli::tell("zedacli",
                  QStringLiteral("%1 秒内没有事件：交换停住了").arg(hangSeconds, 0, 'f', 1));
    return out.status(124);
}
