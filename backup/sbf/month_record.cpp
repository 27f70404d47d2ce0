#include "backup/sbf/month_record.h"

#include <cmath>

#include "core/data/temperature_blob.h"
#include "core/files/month_file_name.h"
#include "core/values/grain_values.h"
#include "core/values/readings_record.h"
#include "core/values/testdata_values.h"
#include "platform/gbk.h"

namespace backup::sbf {

namespace {

// The fields as the keeper knows them from the windows and reports.
const QString kHouseField = QStringLiteral("仓号");
const QString kDateField = QStringLiteral("检测时间");
const QString kNumberFields[kNumberColumns] = {QStringLiteral("仓温"), QStringLiteral("气温"),
                                               QStringLiteral("仓湿"), QStringLiteral("气湿"),
                                               QStringLiteral("水分")};
const QString kTailFields[3] = {QStringLiteral("天气"), QStringLiteral("检测人"),
                                QStringLiteral("保管员意见")};

// A figure as the round stores it: the four air figures (仓温, 气温, 仓湿,
// 气湿) a reading of −50 to 100 or one of the round's marks 3276.7 (no
// reading) and 3276.6 (not measured); 水分 the grain record's current
// moisture, 0 to 100, as the records window takes it.
constexpr int kAirFigures = 4;

const core::values::ValueRule& figureRule(int column) {
    return column < kAirFigures ? core::values::testdata::kAir : core::values::grain::kPercentage;
}

int tailOffset(int unitPoints, int k) {  // k: 0 TianQ, 1 JianCR, 2 JianYi
    return kPointsOffset + 2 * unitPoints + kTextField * k;
}

// A refused record: the file, the record and what is wrong with it (`what`,
// naming the field as the keeper knows it, never its bytes: a file that is
// no month backup holds bytes that show as nothing readable).
QString refusedRecord(const QString& file, qint64 record, const QString& what,
                      const QString& notThe = QStringLiteral("本库")) {
    return QStringLiteral(
               "备份文件%1的第%2条记录中的%3，该文件不是%4的月备份或已经损坏，"
               "没有恢复任何数据。")
        .arg(file)
        .arg(record)
        .arg(what, notThe);
}

QString badRecord(const QString& file, qint64 record, const QString& field) {
    return refusedRecord(file, record, field + QStringLiteral("无法识别"));
}

QString badFigure(const QString& file, qint64 record, const QString& field) {
    return refusedRecord(file, record, field + QStringLiteral("不是有效的测量值"));
}

// A figure the round would not store, told with the field's text (it reads
// as a number) and what the round stores there.
QString figureOutside(const QString& file, qint64 record, int column, const QString& text) {
    return refusedRecord(file, record,
                         QStringLiteral("%1（%2）不是%3")
                             .arg(kNumberFields[column], text, figureRule(column).allowed()));
}

// A month file holds the rows of its month only: one dated elsewhere would be
// merged into a month the keeper never chose.
QString otherMonth(const QString& file, qint64 record, const QDateTime& date,
                   const QDate& monthStart) {
    const QString month = core::files::monthText(monthStart);
    return refusedRecord(file, record,
                         QStringLiteral("检测时间（%1）不在%2内").arg(generalDate(date), month),
                         month);
}

}  // namespace

QString generalNumber(float value) {
    if (value == 0.0f) return QStringLiteral("0");  // also -0
    // Fixed notation with the fewest decimals that read back as the same
    // single: 3276.7 stays "3276.7", not "3276.69995".
    for (int decimals = 0; decimals <= 9; ++decimals) {
        const QString s = QString::number(static_cast<double>(value), 'f', decimals);
        if (s.toFloat() == value) return s;
    }
    return QString::number(static_cast<double>(value), 'g', 9);
}

QString generalDate(const QDateTime& time) {
    if (time.time() == QTime(0, 0)) return time.date().toString(QStringLiteral("yyyy-M-d"));
    return time.toString(QStringLiteral("yyyy-M-d H:mm:ss"));
}

QDateTime parseGeneralDate(const QString& text) {
    const QString t = text.trimmed();
    for (const char* form : {"yyyy-M-d H:mm:ss", "yyyy-M-d H:m:s", "yyyy-M-d"}) {
        QDateTime d = QDateTime::fromString(t, QString::fromLatin1(form));
        if (d.isValid()) return d;
    }
    return {};
}

QByteArray textField(const QString& text) {
    const QByteArray gbk = platform::toGbk(text);
    // GBK is one byte below 0x81, else two; never split a two-byte character.
    int cut = 0;
    while (cut < gbk.size()) {
        const int width = static_cast<unsigned char>(gbk[cut]) >= 0x81 ? 2 : 1;
        if (cut + width > kTextField) break;
        cut += width;
    }
    QByteArray field = gbk.left(cut);
    field.append(kTextField - cut, ' ');
    return field;
}

std::optional<QString> readTextField(const QByteArray& record, int offset) {
    QByteArray field = record.mid(offset, kTextField);
    int at = 0;
    while (at < field.size()) {
        const auto b = static_cast<unsigned char>(field[at]);
        at += b >= 0x81 && b <= 0xFE ? 2 : 1;
    }
    if (at > field.size()) field.chop(1);  // half a character at the cut
    return platform::fromGbkText(field);
}

QByteArray pointBytes(const QByteArray& blob, int unitPoints) {
    const int want = 2 * unitPoints;
    // A half slot at the end of a short blob is no reading: drop it.
    QByteArray out = blob.left(std::min<int>(want, static_cast<int>(blob.size()) & ~1));
    while (out.size() < want) out.append("\xFF\x7F", 2);
    return out;
}

QByteArray buildRecord(const MonthRow& row, int unitPoints) {
    QByteArray r;
    r.reserve(recordSize(unitPoints));
    r += textField(QString::number(row.houseNo));
    r += textField(generalDate(row.testDate));
    for (const auto& n : row.numbers) r += textField(n ? generalNumber(*n) : QString());
    r += pointBytes(row.points, unitPoints);
    r += textField(row.tianQ);
    r += textField(row.jianCR);
    r += textField(row.jianYi);
    return r;
}

QByteArray buildFile(const std::vector<MonthRow>& rows, int unitPoints) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(rows.size()) * recordSize(unitPoints));
    for (const MonthRow& row : rows) out += buildRecord(row, unitPoints);
    return out;
}

QString parseRecord(const QByteArray& rec, int unitPoints, const QString& fileName,
                    const QDate& monthStart, qint64 number, MonthRow& row) {
    bool ok = false;
    const QString house = readTextField(rec, 0).value_or(QString());
    row.houseNo = house.trimmed().toShort(&ok);
    if (!ok) return badRecord(fileName, number, kHouseField);
    // Storehouse numbers start at 1; one the depot no longer has is still
    // its readings'.
    if (row.houseNo < 1)
        return refusedRecord(
            fileName, number,
            kHouseField + QStringLiteral("（%1）不是大于0的整数").arg(row.houseNo));
    row.testDate = parseGeneralDate(readTextField(rec, kTextField).value_or(QString()));
    if (!row.testDate.isValid()) return badRecord(fileName, number, kDateField);
    const QDate day = row.testDate.date();
    if (day < monthStart || day >= monthStart.addMonths(1))
        return otherMonth(fileName, number, row.testDate, monthStart);
    for (int k = 0; k < kNumberColumns; ++k) {
        const auto text = readTextField(rec, 2 * kTextField + k * kTextField);
        if (!text) return badRecord(fileName, number, kNumberFields[k]);
        row.numbers[static_cast<size_t>(k)].reset();
        if (text->trimmed().isEmpty()) continue;  // a null written as blanks
        const float v = text->trimmed().toFloat(&ok);
        if (!ok) return badRecord(fileName, number, kNumberFields[k]);
        if (!std::isfinite(v)) return badFigure(fileName, number, kNumberFields[k]);
        if (!figureRule(k).takes(double(v)))
            return figureOutside(fileName, number, k, text->trimmed());
        row.numbers[static_cast<size_t>(k)] = v;
    }
    row.points = rec.mid(kPointsOffset, 2 * unitPoints);
    // Each reading as every reader will read it: one the station stores, or
    // a figure nobody measured would print and average as a temperature.
    const QString foreign =
        core::values::testdata::foreignReading(core::readTemperatureBlob(row.points, unitPoints));
    if (!foreign.isEmpty()) return refusedRecord(fileName, number, foreign);
    // The texts go into the database as they are: bytes of another encoding
    // would be shown as strange characters wherever the row is shown.
    QString* texts[3] = {&row.tianQ, &row.jianCR, &row.jianYi};
    for (int k = 0; k < 3; ++k) {
        const auto text = readTextField(rec, tailOffset(unitPoints, k));
        if (!text) return badRecord(fileName, number, kTailFields[k]);
        *texts[k] = *text;
    }
    return {};
}

QString checkFileLength(qint64 bytes, int unitPoints, const QString& fileName) {
    const qint64 size = recordSize(unitPoints);
    if (bytes % size == 0) return {};
    return QStringLiteral(
               "备份文件%1的长度（%2字节）不是整数条记录（每条%3字节），第%4条记录不完整，"
               "没有恢复任何数据。")
        .arg(fileName)
        .arg(bytes)
        .arg(size)
        .arg(bytes / size + 1);
}

ParsedFile parseFile(const QByteArray& bytes, int unitPoints, const QString& fileName,
                     const QDate& monthStart) {
    ParsedFile result;
    result.error = checkFileLength(bytes.size(), unitPoints, fileName);
    if (!result.error.isEmpty()) return result;
    const int size = recordSize(unitPoints);
    const qint64 count = bytes.size() / size;
    result.rows.reserve(static_cast<size_t>(count));
    for (qint64 i = 0; i < count; ++i) {
        MonthRow row;
        result.error =
            parseRecord(bytes.mid(i * size, size), unitPoints, fileName, monthStart, i + 1, row);
        if (!result.error.isEmpty()) {
            result.rows.clear();
            return result;
        }
        result.rows.push_back(std::move(row));
    }
    result.ok = true;
    return result;
}

}  // namespace backup::sbf
