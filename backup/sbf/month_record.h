// The month backup file (<yyyy年mm月>cwsj.sbf): header-less records of
// 200 + 2N bytes, one per TestData row, N = UnitPoints when written. Pure
// functions over bytes; the file does not record N, so a reader must use the
// N the file was written with.
//
// Record layout (offsets in bytes):
//   0 HouseNo, 20 TestDate, 40 InTemperature, 60 OutTemperature,
//   80 InHumidity, 100 OutHumidity, 120 GrainWater   — 20-byte text fields
//   140 TemperatureSet                                — 2N point bytes as stored
//   140+2N TianQ, 160+2N JianCR, 180+2N JianYi        — 20-byte text fields
// A text field is GBK, left-aligned, padded with blanks (0x20), cut after 20
// bytes, without terminator or length byte.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace backup::sbf {

inline constexpr int kTextField = 20;
inline constexpr int kPointsOffset = 140;
inline constexpr int kNumberColumns = 5;  // InTemperature … GrainWater

inline constexpr int recordSize(int unitPoints) {
    return 200 + 2 * unitPoints;
}

// One TestData row as the file carries it. A number without a value (null)
// is written as blanks and read back as null.
struct MonthRow {
    int houseNo = 0;
    QDateTime testDate;
    std::array<std::optional<float>, kNumberColumns> numbers{};
    QByteArray points;  // exactly 2N bytes once built or parsed
    QString tianQ, jianCR, jianYi;

    bool operator==(const MonthRow&) const = default;
};

// General text forms of the values.
QString generalNumber(float value);               // shortest text that reads back the same single
QString generalDate(const QDateTime& time);       // "2008-5-12 9:22:33", date only at midnight
QDateTime parseGeneralDate(const QString& text);  // invalid when it does not convert

// A text as a field: GBK, cut at a character boundary, blank-padded.
QByteArray textField(const QString& text);
// A field's text with its trailing blanks; nothing when its bytes are no GBK
// text. The first byte of a double-byte character that a writer cut at the
// field's end is the format's own cut, and is left out.
std::optional<QString> readTextField(const QByteArray& record, int offset);

// `points` shorter than 2N: the missing slots are the invalid reading 32767.
QByteArray buildRecord(const MonthRow& row, int unitPoints);
QByteArray buildFile(const std::vector<MonthRow>& rows, int unitPoints);

// One record of exactly recordSize(unitPoints) bytes, the `number`th of the
// file (from 1), whose rows belong to the month starting `monthStart` (the
// month in the file's name). A HouseNo, TestDate or number that does not
// convert, a HouseNo below 1, a field whose bytes are no GBK text (天气,
// 检测人, 保管员意见 too), a TestDate outside that month, or a figure the
// round does not store (an air figure, 仓温 to 气湿, outside −50 … 100 and
// not one of its marks 3276.7 and 3276.6; a 水分 outside 0 … 100; a point
// reading no station stores, core::values::testdata::foreignReading) leaves
// `row` unspecified and returns a message naming the file, the record and
// the field or point; empty when it converts. A figure left blank is a NULL, as the
// backup writes one.
QString parseRecord(const QByteArray& record, int unitPoints, const QString& fileName,
                    const QDate& monthStart, qint64 number, MonthRow& row);

// Refusal of a length that is not a whole number of records; empty when it is.
QString checkFileLength(qint64 bytes, int unitPoints, const QString& fileName);

// The whole file is checked before a row is handed out: a length that is not
// a whole number of records, or a record that does not convert (as
// parseRecord), fails with a message naming the file and the record.
struct ParsedFile {
    bool ok = false;
    QString error;
    std::vector<MonthRow> rows;
};
ParsedFile parseFile(const QByteArray& bytes, int unitPoints, const QString& fileName,
                     const QDate& monthStart);

// The first 2N bytes of a point blob, the missing slots filled with 32767.
QByteArray pointBytes(const QByteArray& blob, int unitPoints);

}  // namespace backup::sbf
