#include "backup/config/config_keys.h"

#include <QMap>
#include <QSet>
#include <cmath>

#include "backup/config/config_limits.h"
#include "config/storehouse/storehouse_input.h"
#include "core/values/value_rule.h"

namespace backup::config {

namespace {

using core::values::shownValue;

// Key columns by position.
constexpr int kInforName = 0, kInforUnit = 1, kInforSplitters = 2, kInforNumber = 9;  // BuildInfor
constexpr int kHouseNumber = 0, kHouseName = 1;                                       // StoreHouse
constexpr int kSplitterHouse = 0, kSplitterNo = 1;                                    // BuildType
constexpr int kWiringHouse = 0;                                                       // WenSWz
constexpr int kParamsUnit = 0;                                                        // CanShuB

QString houseText(qint64 number) {
    return QStringLiteral("仓编号%1").arg(number);
}

struct Storehouse {
    QString name;  // as stored: the join of BuildInfor and StoreHouse is exact
    int row = 0;
    qint64 unit = 0, splitters = 0;
};
using Storehouses = QMap<qint64, Storehouse>;

QString checkBuildInfor(const QList<QVariantList>& rows, Storehouses& byNumber) {
    const QString table = QStringLiteral("BuildInfor");
    QSet<QString> names;  // trimmed, as the layout editor compares them
    QMap<qint64, int> onUnit;
    for (int r = 0; r < rows.size(); ++r) {
        const QString name = rows[r].value(kInforName).toString();
        const QString whose = shownValue(name.trimmed());
        const auto number = wholeKey(rows[r].value(kInforNumber));
        if (!number || *number < 1)
            return rowRefusal(table, r, whose, QStringLiteral("仓编号必须是大于0的整数"));
        if (names.contains(name.trimmed()))
            return rowRefusal(table, r, whose, ::config::kNameInUseMessage);
        if (byNumber.contains(*number))
            return rowRefusal(table, r, whose, QStringLiteral("仓编号%1重复").arg(*number));
        names.insert(name.trimmed());
        const auto unit = wholeKey(rows[r].value(kInforUnit));
        byNumber.insert(*number, {name, r, unit.value_or(0),
                                  wholeKey(rows[r].value(kInforSplitters)).value_or(0)});
        if (unit) ++onUnit[*unit];
    }
    for (auto it = onUnit.cbegin(); it != onUnit.cend(); ++it)
        if (it.value() > kMaxStorehousesPerUnit)
            return QStringLiteral("表BuildInfor中分机%1带%2个仓房，一个分机最多带%3个仓房")
                .arg(it.key())
                .arg(it.value())
                .arg(kMaxStorehousesPerUnit);
    return {};
}

// A row of a storehouse BuildInfor lacks. The layout editor's 删除 takes a
// storehouse's StoreHouse, splitter and wiring rows with it, so no window
// keeps one, and the storehouse later added under that number would meet it
// as its own.
QString notInLayout(const QString& table, int r, qint64 house, const Storehouses& layout) {
    if (layout.contains(house)) return {};
    return rowRefusal(table, r, houseText(house), QStringLiteral("表BuildInfor中没有这个仓房"));
}

// StoreHouse names the storehouses BuildInfor names, each once, by the same
// number and name.
QString checkStoreHouse(const QList<QVariantList>& rows, const Storehouses& layout) {
    const QString table = QStringLiteral("StoreHouse");
    QSet<qint64> numbers;
    QSet<QString> names;
    for (int r = 0; r < rows.size(); ++r) {
        const QString name = rows[r].value(kHouseName).toString();
        const auto number = wholeKey(rows[r].value(kHouseNumber));
        if (!number) return rowRefusal(table, r, shownValue(name), QStringLiteral("没有仓编号"));
        const QString whose = houseText(*number);
        if (numbers.contains(*number))
            return rowRefusal(table, r, whose, QStringLiteral("仓编号%1重复").arg(*number));
        if (names.contains(name.trimmed()))
            return rowRefusal(table, r, whose,
                              QStringLiteral("仓名称“%1”重复").arg(shownValue(name)));
        numbers.insert(*number);
        names.insert(name.trimmed());
        if (QString alone = notInLayout(table, r, *number, layout); !alone.isEmpty()) return alone;
        const auto there = layout.constFind(*number);
        if (there->name != name)
            return rowRefusal(table, r, whose,
                              QStringLiteral("仓名称是“%1”，表BuildInfor第%2行中是“%3”")
                                  .arg(shownValue(name))
                                  .arg(there->row + 1)
                                  .arg(shownValue(there->name)));
    }
    for (auto it = layout.cbegin(); it != layout.cend(); ++it)
        if (!numbers.contains(it.key()))
            return QStringLiteral("表StoreHouse中没有表BuildInfor第%1行的仓房（%2，%3）")
                .arg(it->row + 1)
                .arg(houseText(it.key()), shownValue(it->name));
    return {};
}

// No storehouse has more splitters than its numbers 1 to 16 (FxqNo's rule,
// checked before the keys): each number once per storehouse bounds them.
QString checkBuildType(const QList<QVariantList>& rows, const Storehouses& layout) {
    const QString table = QStringLiteral("BuildType");
    QSet<QPair<qint64, qint64>> splitters;
    for (int r = 0; r < rows.size(); ++r) {
        const auto house = wholeKey(rows[r].value(kSplitterHouse));
        if (!house) return rowRefusal(table, r, {}, QStringLiteral("没有仓编号"));
        if (QString alone = notInLayout(table, r, *house, layout); !alone.isEmpty()) return alone;
        const auto k = wholeKey(rows[r].value(kSplitterNo));
        if (!k) return rowRefusal(table, r, houseText(*house), QStringLiteral("没有逻辑编号"));
        if (splitters.contains({*house, *k}))
            return rowRefusal(table, r, houseText(*house), QStringLiteral("分线器%1重复").arg(*k));
        splitters.insert({*house, *k});
    }
    return {};
}

// One row per key: a storehouse in WenSWz (one of `layout`'s, when given), a
// unit in CanShuB.
QString checkOncePer(const QString& table, const QList<QVariantList>& rows, int column,
                     const QString& keyName, const Storehouses* layout = nullptr) {
    QSet<qint64> seen;
    for (int r = 0; r < rows.size(); ++r) {
        const auto key = wholeKey(rows[r].value(column));
        if (!key) return rowRefusal(table, r, {}, QStringLiteral("没有%1").arg(keyName));
        if (layout)
            if (QString alone = notInLayout(table, r, *key, *layout); !alone.isEmpty())
                return alone;
        const QString whose = keyName + QString::number(*key);
        if (seen.contains(*key)) return rowRefusal(table, r, whose, whose + QStringLiteral("重复"));
        seen.insert(*key);
    }
    return {};
}

// Every storehouse comes with the rows the layout editor writes with it: a
// BuildType row for each of its splitters 1 to FxqCount (分线器设置 rewrites
// just those), its WenSWz row and its unit's CanShuB row. A round reads no
// point of a storehouse without its splitter rows, yet would store it.
QString checkCompanions(const ConfigRows& rows, const Storehouses& layout) {
    QSet<QPair<qint64, qint64>> splitters;
    for (const QVariantList& r : rows.value(QStringLiteral("BuildType")))
        if (const auto house = wholeKey(r.value(kSplitterHouse)))
            if (const auto k = wholeKey(r.value(kSplitterNo))) splitters.insert({*house, *k});
    const auto keys = [&rows](const char* table, int column) {
        QSet<qint64> out;
        for (const QVariantList& r : rows.value(QLatin1String(table)))
            if (const auto key = wholeKey(r.value(column))) out.insert(*key);
        return out;
    };
    const QSet<qint64> wired = keys("WenSWz", kWiringHouse);
    const QSet<qint64> units = keys("CanShuB", kParamsUnit);
    // In the copy's order: the first storehouse without them is told.
    QMap<int, qint64> byRow;
    for (auto it = layout.cbegin(); it != layout.cend(); ++it) byRow.insert(it->row, it.key());
    for (const qint64 number : byRow) {
        const Storehouse h = layout.value(number);
        const QString which = QStringLiteral("表BuildInfor第%1行的仓房（%2，%3）")
                                  .arg(h.row + 1)
                                  .arg(houseText(number), shownValue(h.name));
        for (qint64 k = 1; k <= h.splitters; ++k)
            if (!splitters.contains({number, k}))
                return QStringLiteral("表BuildType中没有%1第%2号分线器的行（该仓房有%3个中继器）")
                    .arg(which)
                    .arg(k)
                    .arg(h.splitters);
        if (!wired.contains(number)) return QStringLiteral("表WenSWz中没有%1的行").arg(which);
        if (!units.contains(h.unit))
            return QStringLiteral("表CanShuB中没有分机%1的行，%2在这个分机上")
                .arg(h.unit)
                .arg(which);
    }
    return {};
}

}  // namespace

QString rowRefusal(const QString& table, int row, const QString& whose, const QString& what) {
    const QString where = QStringLiteral("表%1第%2行").arg(table).arg(row + 1);
    return whose.isEmpty() ? where + QStringLiteral("：") + what
                           : where + QStringLiteral("（%1）：%2").arg(whose, what);
}

std::optional<qint64> wholeKey(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return qint64(d);
}

QString checkConfigKeys(const ConfigRows& rows) {
    Storehouses layout;
    QString wrong = checkBuildInfor(rows.value(QStringLiteral("BuildInfor")), layout);
    if (wrong.isEmpty()) wrong = checkStoreHouse(rows.value(QStringLiteral("StoreHouse")), layout);
    if (wrong.isEmpty()) wrong = checkBuildType(rows.value(QStringLiteral("BuildType")), layout);
    if (wrong.isEmpty())
        wrong = checkOncePer(QStringLiteral("WenSWz"), rows.value(QStringLiteral("WenSWz")),
                             kWiringHouse, QStringLiteral("仓编号"), &layout);
    if (wrong.isEmpty())
        wrong = checkOncePer(QStringLiteral("CanShuB"), rows.value(QStringLiteral("CanShuB")),
                             kParamsUnit, QStringLiteral("分机"));
    if (wrong.isEmpty()) wrong = checkCompanions(rows, layout);
    return wrong;
}

}  // namespace backup::config
