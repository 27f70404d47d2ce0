/*
 * Turns the event that ended a failed init or self-test into one line of Chinese text for the
 * user. undoneLine returns an empty string for the two port events and otherwise hands over to
 * initUndone for "init" or to selfTestUndone for every other command. Each helper matches its
 * event against a few known codes. Any code it does not know falls back to a generic wording that
 * names the event through commEventName.
 */
#include "tools/zedacli/undone.h"

#include "zeda/zeda_interface.h"

namespace zedacli {

namespace {

QString initUndone(int unit, int event) {
    const QString table = QStringLiteral("分机 %1 的地址表").arg(unit);
    switch (event) {
        case zeda::ceTimeout:
            return table + QStringLiteral("没有写成：主机无响应");
        case zeda::ceDataError:
            // The unit's answer to the verify command is not the receipt.
            return table + QStringLiteral("没有通过校验：分机回答的接收标志位不对");
        default:
            return table + QStringLiteral("没有写成（%1）")
                               .arg(QString::fromLatin1(zeda::commEventName(event)));
    }
}

QString selfTestUndone(const QString& command, int unit, int event) {
    // Anything other than check-comm or check-main is named as the self-test of the given unit, so
    // "check-sub" needs no test of its own.
    const QString test = command == QLatin1String("check-comm") ? QStringLiteral("串口自环测试")
                         : command == QLatin1String("check-main")
                             ? QStringLiteral("主机自检")
                             : QStringLiteral("分机 %1 自检").arg(unit);
    switch (event) {
        case zeda::ceTimeout:
            // The loop-back test talks only to the port, so its time-out blames the serial port;
            // the other tests blame the host unit.
            return test + (command == QLatin1String("check-comm")
                               ? QStringLiteral("没有通过：串口无响应")
                               : QStringLiteral("没有做成：主机无响应"));
        case zeda::ceDeviceError:
            return test + (command == QLatin1String("check-comm")
                               ? QStringLiteral("没有通过：发送和回应的数据不相符")
                           : command == QLatin1String("check-main")
                               ? QStringLiteral("没有通过：主机工作不正常")
                               : QStringLiteral("没有通过：分机工作不正常"));
        case zeda::ceSumError:
            return test + QStringLiteral("没有做成：自检报告校验错");
        case zeda::ceFJError:
            return test + QStringLiteral("没有做成：分机没有回答");
        case zeda::ceDataError:
            // Carries no test prefix: the line names the unit whose report came short rather than
            // the test.
            return QStringLiteral("分机 %1 的自检报告不完整").arg(unit);
        default:
            return test + QStringLiteral("没有做成（%1）")
                              .arg(QString::fromLatin1(zeda::commEventName(event)));
    }
}

}  // namespace

QString undoneLine(const QString& command, int unit, int event) {
    // Port events give an empty string, so the caller writes no undone line for them.
    if (event == zeda::cePortError || event == zeda::cePortBusy) return {};
    return command == QLatin1String("init") ? initUndone(unit, event)
                                            : selfTestUndone(command, unit, event);
}

}  // namespace zedacli
