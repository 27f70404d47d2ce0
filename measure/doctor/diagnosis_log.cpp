/*
 * Turns the outcome of a serial, host or unit test into log lines. startText announces the test,
 * and eventLines maps the completion event to message lines. The wants…Detail checks tell the
 * caller when a host or unit report should be expanded by hostDetailLine or unitDetailLines. Each
 * DiagnosisLine carries an alarm flag, which logText shows as a prefix.
 */
#include "measure/doctor/diagnosis_log.h"

#include "common/common.h"
#include "zeda/zeda_interface.h"

namespace measure::doctor {

namespace {

const QString kNoHost = QStringLiteral("主机无响应");
const QString kHostAdvice = QStringLiteral(
    "请确认主机已经打开，和本机的串口连接正常。如果重新检测仍无响应，可能主机已经损坏");

DiagnosisLine flag(const QString& name, bool set) {
    // A set bit reads as working and gives a plain line. A clear bit reads as a fault and raises
    // the alarm.
    return {name + (set ? QStringLiteral("正常") : QStringLiteral("故障")), !set};
}

}  // namespace

QString logText(const DiagnosisLine& line) {
    return (line.alarm ? QStringLiteral("！！！") : QString()) + line.text;
}

QString startText(int testKind, const QString& unitText) {
    switch (testKind) {
        case SerialTest:
            return QStringLiteral("开始检测串口......");
        case HostTest:
            return QStringLiteral("开始检测主机.......");
        case UnitTest:
            return QStringLiteral("开始检测") + unitText + QStringLiteral("号分机.......");
        default:
            return {};
    }
}

std::vector<DiagnosisLine> eventLines(int testKind, int event, int unit) {
    const QString n = QString::number(unit);
    std::vector<DiagnosisLine> out;
    switch (testKind) {
        case SerialTest:
            if (event == zeda::ceTimeout) {
                out = {
                    {QStringLiteral("串口无响应"), true},
                    {QStringLiteral(
                         "检测串口时应该短接主机内的2、3脚。如果已经短接，那么可能串口已经损坏。"),
                     false}};
            } else if (event == zeda::ceDeviceOk) {
                out = {{QStringLiteral("串口工作正常"), false}};
            } else if (event == zeda::ceDeviceError) {
                out = {{QStringLiteral("串口工作不正常，发送和回应数据不相符"), true}};
            }
            break;
        case HostTest:
            if (event == zeda::ceTimeout) {
                out = {{kNoHost, true}, {kHostAdvice, false}};
            } else if (event == zeda::ceDeviceOk) {
                out = {{QStringLiteral("主机工作正常"), false}};
            } else if (event == zeda::ceDeviceError) {
                out = {{QStringLiteral("主机工作不正常"), true}};
            }
            break;
        case UnitTest:
            if (event == zeda::ceFJOverflow || event == zeda::ceErrorFJNum ||
                event == zeda::ceFJError) {
                out = {
                    {QStringLiteral("分机号错误，没有找到") + n + QStringLiteral("号分机"), true}};
            } else if (event == zeda::ceTimeout) {
                out = {{kNoHost, true}, {kHostAdvice, false}};
            } else if (event == zeda::ceDataError || event == zeda::ceSumError) {
                out = {{n + QStringLiteral("分机工作不正常，诊断结果紊乱"), true}};
            } else if (event == zeda::ceDeviceOk) {
                out = {{n + QStringLiteral("号分机工作正常"), false}};
            } else if (event == zeda::ceDeviceError) {
                out = {{n + QStringLiteral("分机工作不正常"), true}};
            }
            break;
        default:
            break;
    }
    // A port that could not be opened adds its advice after whatever the test kind produced, for
    // every test kind including unrecognised ones.
    if (event == zeda::cePortError || event == zeda::cePortBusy)
        out.push_back(
            {QStringLiteral("无法打开串口，可能是串口号不对或者别的程序占用串口。"), false});
    return out;
}

bool wantsHostDetail(int testKind, int event) {
    // Only success or device-error events carry a report worth expanding; timeouts and port errors
    // do not.
    return testKind == HostTest && (event == zeda::ceDeviceOk || event == zeda::ceDeviceError);
}

bool wantsUnitDetail(int testKind, int event) {
    return testKind == UnitTest && (event == zeda::ceDeviceOk || event == zeda::ceDeviceError);
}

DiagnosisLine hostDetailLine(const QByteArray& data) {
    // An empty report, or one whose first byte is zero, gives the alarm line.
    if (data.isEmpty() || data[0] == 0) return {QStringLiteral("RAM或573有错误"), true};
    return {QStringLiteral("RAM,573工作正常"), false};
}

std::vector<DiagnosisLine> unitDetailLines(const QByteArray& report, int unit) {
    // Seven bytes are read: a health byte, two bytes of splitter flags per channel, and one point
    // count per channel. Anything shorter is logged as a garbled result.
    if (report.size() < 7)
        return {{QString::number(unit) + QStringLiteral("分机工作不正常，诊断结果紊乱"), true}};
    auto bits = [&](int i) { return common::ByteToBits(std::uint8_t(report[i])); };
    std::vector<DiagnosisLine> out;
    const auto b0 = bits(0);
    const char* const health[] = {"244", "485", "RAM", "EEPROM"};
    // The first four entries of the first byte's bits flag the four named parts, in order.
    for (int k = 0; k < 4; ++k) out.push_back(flag(QString::fromLatin1(health[k]), b0[k]));
    for (int c = 1; c <= 2; ++c) {
        for (int s = 1; s <= 16; ++s) {
            // Channel c's splitter s is entry (s − 1) mod 8 of byte 1 + (s − 1)/8 + 2(c − 1). For
            // example, channel 2, splitter 10 reads entry 1 of byte 4.
            const auto b = bits(1 + (s - 1) / 8 + 2 * (c - 1));
            out.push_back(flag(QStringLiteral("%1通道%2分线器2409").arg(c).arg(s), b[(s - 1) % 8]));
        }
    }
    out.push_back(
        {QStringLiteral("通道1检测到温度点个数") + QString::number(quint8(report[5])), false});
    out.push_back(
        {QStringLiteral("通道2检测到温度点个数") + QString::number(quint8(report[6])), false});
    return out;
}

}  // namespace measure::doctor
