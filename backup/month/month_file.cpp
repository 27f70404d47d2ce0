#include "backup/month/month_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "backup/files/backup_folder.h"
#include "backup/month/work_table.h"
#include "backup/sbf/month_record.h"
#include "platform/db/connection.h"

namespace backup::month {

bool writeMonthFile(db::Connection& work, const QString& path, int unitPoints, QString* error) {
    const QByteArray bytes = sbf::buildFile(readWorkRows(work, unitPoints), unitPoints);
    return files::replaceFile(path, bytes, error);
}

ReadOutcome readMonthFile(const QString& path, db::Connection& work, int unitPoints) {
    ReadOutcome out;
    QFile file(path);
    if (!QFileInfo(path).isFile()) return out;
    const QString shown = QDir::toNativeSeparators(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.status = ReadOutcome::Rejected;
        out.error = QStringLiteral("无法读取备份文件%1:%2").arg(shown, file.errorString());
        return out;
    }
    const sbf::ParsedFile parsed = sbf::parseFile(file.readAll(), unitPoints, shown);
    if (!parsed.ok) {
        out.status = ReadOutcome::Rejected;
        out.error = parsed.error;
        return out;
    }
    replaceWorkRows(work, parsed.rows);
    out.status = ReadOutcome::Read;
    out.rows = static_cast<int>(parsed.rows.size());
    return out;
}

}  // namespace backup::month
