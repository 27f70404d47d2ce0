#include "tools/demo/grain_history.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <stdexcept>

#include "config/splitters/address_file.h"
#include "config/storehouse/default_rows.h"
#include "platform/db/connection.h"
#include "platform/gbk.h"
#include "tools/demo/sample_files.h"

namespace demo {

namespace {

QDateTime day(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

QString insertSql(const char* table, int columns) {
    QStringList marks;
    for (int i = 0; i < columns; ++i) marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 VALUES (%2)")
        .arg(QString::fromLatin1(table), marks.join(QLatin1Char(',')));
}

}  // namespace

void addGrainHistory(db::Connection& c, const HouseSpec& h, const HouseSpec& placeholder) {
    const QVariantList open =
        c.query(QStringLiteral("SELECT * FROM GrainInfo WHERE HouseNo = ?"), {h.no}).value(0);
    if (open.size() < 35)
        throw std::runtime_error(
            QStringLiteral("%1没有粮情记录，无法写入它的历史").arg(h.name).toStdString());
    // The batch before: from an earlier harvest, in store for a year, its
    // last check a month before it went out in full, three months before the
    // present batch came in.
    QVariantList closed = open;
    const QDate closedIn = h.intake.addMonths(-15);
    closed[2] = day(h.intake.addMonths(-3));
    closed[3] = h.tonnes * 0.8;
    closed[4] = QStringLiteral("赵德明");
    closed[7] = day(closedIn);
    closed[9] = h.moisture + 0.4;
    closed[19] = day(harvestBefore(closedIn));
    closed[32] = day(h.intake.addMonths(-4));
    c.exec(insertSql("GrainInfo", closed.size()), closed);
    // A partial take-out of 200 t after the last check of the batch in store.
    constexpr double kTaken = 200;
    QVariantList taken = open;
    const QDate takenDay = open[32].toDateTime().date().addDays(20);
    taken[2] = day(takenDay);
    taken[3] = kTaken;
    taken[32] = day(takenDay);
    c.exec(insertSql("GrainInfo", taken.size()), taken);
    c.exec(QStringLiteral("UPDATE GrainInfo SET GrainCount = GrainCount - ? WHERE HouseNo = ? "
                          "AND strftime('%Y', DateOfOut) = '2158'"),
           {kTaken, h.no});
    c.exec(QStringLiteral("UPDATE GrainInfoHS SET GrainCount = GrainCount - ? WHERE HouseNo = ?"),
           {kTaken, h.no});

    // A storehouse whose grain nobody has entered yet.
    for (const char* table : {"GrainInfo", "GrainInfoHS"}) {
        c.exec(QStringLiteral("DELETE FROM %1 WHERE HouseNo = ?").arg(QString::fromLatin1(table)),
               {placeholder.no});
        const QVariantList row = config::defaults::grainRow(placeholder.no, placeholder.name);
        c.exec(insertSql(table, row.size()), row);
    }
}

void writeDemoAddressFile(db::Connection& c, const QString& stationDir, const HouseSpec& h) {
    config::splitters::SerialSet set;
    for (const auto& row :
         c.query(QStringLiteral("SELECT PointNo, Serial FROM Point WHERE FenjiNo = ? AND FxqNo = 1 "
                                "ORDER BY PointNo"),
                 {h.no})) {
        const int p = row.value(0).toInt();
        if (p >= 0 && p <= config::splitters::kPointSlots) set[p] = row.value(1).toString();
    }
    const auto path = config::splitters::AddressFilePath(stationDir, h.name, 1);
    if (path.path.isEmpty()) throw std::runtime_error(path.message.toStdString());
    // The file as a service engineer leaves it: a title line before the serials.
    const QByteArray bytes = platform::toGbk(QStringLiteral("%1 第1分线器\r\n").arg(h.name)) +
                             config::splitters::addressFileBytes(set);
    makeSampleFolder(QFileInfo(path.path).absolutePath());
    // A new file only: nothing there is followed or replaced.
    writeNewFile(path.path, bytes);
}

}  // namespace demo
