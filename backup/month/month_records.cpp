#include "backup/month/month_records.h"

#include <map>

#include "backup/month/index_walk.h"
#include "core/files/month_file_name.h"
#include "core/lookups/lookup_support.h"
#include "core/lookups/test_time.h"
#include "core/stats/layer_figures.h"
#include "core/values/readings_record.h"
#include "core/values/storehouse_values.h"
#include "core/values/testdata_values.h"

namespace backup::month {

namespace {

struct Layout {
    QString name;
    int points = 0;
};

// Every storehouse's layout by its number: its name and the points of its
// grid, none for a row outside the layout editor's rules.
std::map<long long, Layout> layouts(db::Connection& main) {
    std::map<long long, Layout> out;
    namespace bi = core::values::buildinfor;
    for (const db::Row& r : main.query(QStringLiteral("SELECT * FROM BuildInfor ORDER BY rowid"))) {
        const auto number = core::detail::wholeOf(r.value(bi::kNumber.position));
        if (!number || out.count(*number)) continue;
        Layout l{r.value(bi::kName.position).toString()};
        const auto value = [&r](const core::values::ColumnRule& c) {
            return int(core::values::storedNumber(c.rule, r.value(c.position)).value_or(0));
        };
        if (core::values::gridRefusal(r).isEmpty())
            l.points = core::LayerGrid{value(bi::kLength), value(bi::kWidth), value(bi::kHeight),
                                       value(bi::kKind)}
                           .points();
        out[*number] = l;
    }
    return out;
}

}  // namespace

namespace {

// The first of a record's figures (the four air values, then 水分) the
// month file cannot carry back as stored, told; empty when each is left
// empty (a blank in the file) or a number the round stores there. A text or
// a number outside the rule would be written as 0 or come back refused.
QString figureRefusal(const db::Row& r, const QString& owner) {
    namespace tv = core::values::testdata;
    for (int k = 0; k < 5; ++k) {
        const core::values::ColumnRule& c = k < 4 ? tv::kAirColumns[k] : tv::kGrainWater;
        const QVariant& v = r.value(3 + k);
        if (core::values::isMissing(v) || core::values::storedNumber(c.rule, v)) continue;
        return c.refusal(v, owner);
    }
    return {};
}

// The first of a record's texts (天气, 检测人, 保管员意见) the month file
// cannot carry back: a character GBK has no bytes for would come back as
// '?', a line break would be refused by 恢.
QString textRefusal(const db::Row& r, const QString& owner) {
    for (int k = 0; k < 3; ++k) {
        const core::values::ColumnRule& c = core::values::testdata::kTexts[k];
        if (!c.fits(r.value(8 + k))) return c.refusal(r.value(8 + k), owner);
    }
    return {};
}

}  // namespace

QString monthRecordRefusal(db::Connection& main, const QString& monthText, int unitPoints) {
    const QDate start = core::files::monthStart(monthText);
    if (!start.isValid()) return {};
    const auto houses = layouts(main);
    const QList<db::Row> rows = main.query(
        QStringLiteral("WITH RECURSIVE %1 SELECT t.HouseNo, t.TestDate, t.TemperatureSet, "
                       "t.InTemperature, t.OutTemperature, t.InHumidity, t.OutHumidity, "
                       "t.GrainWater, t.TianQ, t.JianCR, t.JianYi FROM h "
                       "JOIN TestData t ON t.HouseNo = h.no AND t.TestDate >= ? AND t.TestDate < ? "
                       "ORDER BY t.TestDate, t.rowid")
            .arg(everyHouseTable()),
        {start.toString(QStringLiteral("yyyy-MM")),
         start.addMonths(1).toString(QStringLiteral("yyyy-MM"))});
    namespace tv = core::values::testdata;
    for (const db::Row& r : rows) {
        const auto number = core::detail::wholeOf(r.value(0));
        const auto house = number ? houses.find(*number) : houses.end();
        const Layout l =
            house != houses.end() ? house->second : Layout{core::detail::displayText(r.value(0))};
        const QString owner =
            tv::measurementOwner(l.name, core::formatTestTime(db::fromDbDate(r.value(1))));
        const tv::StoredReadings read = tv::storedReadings(r.value(2), l.points, unitPoints, owner);
        if (!read.ok()) return read.refusal;
        if (QString foreign = tv::foreignReading(read.readings); !foreign.isEmpty())
            return tv::kReadingsColumn.place(owner) + QStringLiteral("中的") + foreign;
        if (QString wrong = figureRefusal(r, owner); !wrong.isEmpty()) return wrong;
        if (QString wrong = textRefusal(r, owner); !wrong.isEmpty()) return wrong;
    }
    return {};
}

}  // namespace backup::month
