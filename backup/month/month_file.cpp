/*
 * Bounds, writes and reads the month backup file. monthRecordLimit turns a month and a storehouse
 * count into the most records a file may hold, which callers pass to readMonthFile as
 * `maxRecords`. writeMonthFile builds the whole file from the work table and hands it to
 * files::replaceFile. readMonthFile judges the opened file by its name, size and record count
 * before reading, then converts it record by record into the work table inside one transaction.
 */
#include "backup/month/month_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "backup/config/config_limits.h"
#include "backup/files/backup_folder.h"
#include "backup/month/work_table.h"
#include "backup/sbf/month_record.h"
#include "core/files/month_file_name.h"
#include "platform/db/connection.h"
#include "platform/os_error_text.h"

namespace backup::month {

bool isStationMonth(const QDate& monthStart) {
    return monthStart.isValid() && monthStart.year() >= kFirstYear &&
           monthStart.year() <= kLastYear;
}

qint64 monthRecordLimit(int storehouses, const QString& monthText) {
    const QDate start = core::files::monthStart(monthText);
    if (!start.isValid()) return 0;
    // Whatever StoreHouse holds, at least one and at most kMaxStorehouses storehouses are counted,
    // so an empty table still allows one storehouse's month.
    const int houses = std::clamp(storehouses, 1, backup::config::kMaxStorehouses);
    // Example: 3 storehouses in a 29-day month give 3 × 29 × 5760 = 501120 records; the qint64 day
    // count keeps the product out of int.
    return houses * qint64{start.daysInMonth()} * kRowsPerHouseAndDay;
}

qint64 monthRecordLimit(db::Connection& main, const QString& monthText) {
    return monthRecordLimit(main.scalar(QStringLiteral("SELECT COUNT(*) FROM StoreHouse")).toInt(),
                            monthText);
}

bool writeMonthFile(db::Connection& work, const QString& path, int unitPoints, QString* error) {
    // The whole file is built in memory before anything is written, so replaceFile receives it
    // complete.
    const QByteArray bytes = sbf::buildFile(readWorkRows(work, unitPoints), unitPoints);
    return files::replaceFile(path, bytes, QStringLiteral("月备份"), error);
}

namespace {

ReadOutcome rejected(const QString& error) {
    ReadOutcome out;
    out.status = ReadOutcome::Rejected;
    out.error = error;
    return out;
}

}  // namespace

ReadOutcome readMonthFile(const QString& path, db::Connection& work, int unitPoints,
                          qint64 maxRecords, const std::function<void()>& afterJudged) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file;
    int osError = 0;
    switch (files::openHandedIn(path, file, &osError)) {
        case files::Opened::Missing:
        case files::Opened::NotAFile:
            // A default ReadOutcome is Missing, so a name with no file, or with something other
            // than a regular file, reads as no backup rather than as an error.
            return {};
        case files::Opened::Failed:
            return rejected(QStringLiteral("无法读取备份文件%1：%2，没有恢复任何数据。")
                                .arg(shown, platform::osErrorText(osError)));
        case files::Opened::Open:
            break;
    }
    // The month is taken from the file's name, not from its contents; parseRecord later checks
    // each record against it.
    const QString monthText = core::files::monthOfFileName(QFileInfo(path).fileName());
    const QDate month = core::files::monthStart(monthText);
    if (!month.isValid())
        return rejected(
            QStringLiteral("备份文件%1的名字不是“年月cwsj.sbf”，不知道它是哪个月的备份，"
                           "没有恢复任何数据。")
                .arg(shown));
    if (!isStationMonth(month))
        return rejected(QStringLiteral("备份文件%1是%2的备份，测温系统的日期只能在%3年到%4年之间，"
                                       "没有恢复任何数据。")
                            .arg(shown, monthText)
                            .arg(kFirstYear)
                            .arg(kLastYear));
    // The size of the file opened, judged before a byte of it is read.
    const qint64 size = file.size();
    const qint64 recordBytes = sbf::recordSize(unitPoints);
    // checkFileLength refuses a size that is not a whole number of records, so the division below
    // leaves no remainder.
    if (const QString wrong = sbf::checkFileLength(size, unitPoints, shown); !wrong.isEmpty())
        return rejected(wrong);
    const qint64 records = size / recordBytes;
    if (records > maxRecords)
        return rejected(QStringLiteral("备份文件%1有%2条记录，多于本库一个月最多能存的%3条，"
                                       "不是本库的月备份，没有恢复任何数据。")
                            .arg(shown)
                            .arg(records)
                            .arg(maxRecords));

    // An empty file restores nothing: it is told, not reported as a restore.
    if (records == 0)
        return rejected(
            QStringLiteral("备份文件%1是空的（0字节），其中没有任何记录，没有恢复任何数据。")
                .arg(shown));
    if (afterJudged) afterJudged();

    // One transaction: a record that does not convert rolls every row back.
    db::Transaction tx(work);
    // Old rows are deleted inside the transaction, so a rejected file leaves the work table as it
    // was.
    work.exec(QStringLiteral("DELETE FROM TestData"));
    sbf::MonthRow row;
    for (qint64 i = 0; i < records; ++i) {
        // errno is cleared before each read so that a failed read reports its own error; when the
        // read sets none, EIO stands in.
        errno = 0;
        const QByteArray record = file.read(recordBytes);
        if (record.size() != recordBytes) {
            // Whoever can write the backup folder may cut or replace the
            // file while it is read: the records judged are not all there.
            if (file.error() == QFileDevice::NoError)
                return rejected(
                    QStringLiteral("备份文件%1在恢复时被改动了（读到第%2条记录时它变短了），"
                                   "没有恢复任何数据。")
                        .arg(shown)
                        .arg(i + 1));
            const int readError = errno;
            return rejected(QStringLiteral("无法读取备份文件%1的第%2条记录：%3，没有恢复任何数据。")
                                .arg(shown)
                                .arg(i + 1)
                                .arg(platform::osErrorText(readError == 0 ? EIO : readError)));
        }
        // `row` is reused for every record and refilled by parseRecord; i + 1 numbers the records
        // from 1 in messages.
        if (const QString bad = sbf::parseRecord(record, unitPoints, shown, month, i + 1, row);
            !bad.isEmpty())
            return rejected(bad);
        appendWorkRow(work, row);
    }
    // Reached only after every record has converted; each early return above leaves the
    // transaction uncommitted.
    tx.commit();
    ReadOutcome out;
    out.status = ReadOutcome::Read;
    out.rows = static_cast<int>(records);
    return out;
}

}  // namespace backup::month
