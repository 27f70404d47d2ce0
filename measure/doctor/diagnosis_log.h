// The lines of the diagnosis log: the start of each self-test, what each of
// the control's events means for the test started last, and the decoded
// reports of the host unit and an extension unit. An alarm line is marked
// with "！！！" in front.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace measure::doctor {

enum TestKind { NoTest = 0, SerialTest = 1, HostTest = 2, UnitTest = 3 };

struct DiagnosisLine {
    QString text;
    bool alarm = false;
    bool operator==(const DiagnosisLine&) const = default;
};

// The line as the log holds it, without its line end.
QString logText(const DiagnosisLine& line);

// "开始检测串口......", "开始检测主机......." or "开始检测<unit>号分机.......".
QString startText(int testKind, const QString& unitText);

// The lines of one event of the control for the test started last (`unit` is
// the control's WorkFJ). The port's trouble line comes for cePortError and
// cePortBusy whatever the test. Host and unit reports are not included: the
// window adds them on ceDeviceOk and ceDeviceError (see below).
std::vector<DiagnosisLine> eventLines(int testKind, int event, int unit);

// Whether the event asks for the host unit's or the extension unit's report.
bool wantsHostDetail(int testKind, int event);
bool wantsUnitDetail(int testKind, int event);

// The host unit's answer byte (the first byte of the control's data; 0 when
// there is none).
DiagnosisLine hostDetailLine(const QByteArray& data);

// The extension unit's 8-byte report: 4 health flags of byte 0, 16 splitter
// flags of each channel from bytes 1 to 4, the point counts of bytes 5 and 6.
// 38 lines. A report shorter than 7 bytes cannot be read: one alarm line.
std::vector<DiagnosisLine> unitDetailLines(const QByteArray& report, int unit);

}  // namespace measure::doctor
