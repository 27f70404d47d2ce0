/*
 * Answers questions about storehouses from the shared recordsets and the shared connection.
 * Recordset lookups walk from the first row and return at the first match, comparing numbers
 * through fieldEquals so a stored 3.0 matches 3 but 3.5 matches nothing. houseNumberProblem and
 * the unit lookups query the connection instead. houseNumberProblem orders its rows by rowid, so
 * the first row of a name in stored order is the one it judges. A missing table or row yields a
 * fixed fallback (0, 1, "" or eleven zeros) rather than an error.
 */
#include "core/lookups/house_lookups.h"

#include <algorithm>
#include <optional>

#include "core/lookups/lookup_support.h"
#include "core/values/storehouse_values.h"
#include "platform/dialogs.h"

namespace core {

using detail::fieldEquals;
using detail::noRows;
using detail::wholeOf;
using values::ColumnRule;

namespace {

// Shared by HouseNameOf and HouseNoOf, which both show it when StoreHouse has no rows.
const QString kStoreHouseEmpty = QStringLiteral("仓房基本信息表为空,请退出,选择库布点!");

// A whole number from 0 to 255, otherwise `fallback`. NULL, 2.5 and 300 all give the fallback.
std::uint8_t asByte(const QVariant& v, std::uint8_t fallback) {
    auto w = wholeOf(v);
    if (!w || *w < 0 || *w > 255) return fallback;
    return static_cast<std::uint8_t>(*w);
}

}  // namespace

// StoreHouse column 0 holds the number and column 1 the name. The first row whose number equals
// houseNo supplies the name.
QString HouseNameOf(std::int16_t houseNo, SharedState& s) {
    auto& rs = s.data.RsStoreHouse;
    if (noRows(rs)) {
        platform::msgBox(kStoreHouseEmpty);
        return {};
    }
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (fieldEquals(rs->field(0), houseNo)) return rs->field(1).toString();
    }
    platform::msgBox(QStringLiteral("无对应的仓名称,请确认仓房基本表是否正确!"));
    return QStringLiteral("ErrCangName");
}

// Rows with a NULL name are skipped. A matching name whose number is not whole gives 0 without any
// message.
std::int16_t HouseNoOf(const QString& houseName, SharedState& s) {
    auto& rs = s.data.RsStoreHouse;
    if (noRows(rs)) {
        platform::msgBox(kStoreHouseEmpty);
        return 0;
    }
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        QVariant name = rs->field(1);
        if (!name.isNull() && name.toString() == houseName) {
            auto n = wholeOf(rs->field(0));
            return n ? static_cast<std::int16_t>(*n) : 0;
        }
    }
    platform::msgBox(QStringLiteral("无对应的仓编号,请确认仓房基本表是否正确!"));
    return 0;
}

// BuildInfor keeps the storehouse's name in column 0. Only the first row with that name is used,
// and its grid fields are judged before any of them is stored.
void LoadHouseGeometry(const QString& houseName, SharedState& s) {
    auto& rs = s.data.RsBuildInfor;
    if (noRows(rs)) return;
    bool found = false;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->field(0).toString() == houseName) {
            found = true;
            break;
        }
    }
    if (!found) return;
    // A value no window takes leaves an empty grid and says why: nothing is
    // computed from it.
    QVariantList row;
    // Only the fields up to the correction column are handed to gridRefusal, which judges the row
    // from them.
    for (int i = 0; i < rs->fieldCount() && i < values::buildinfor::kCorrection.position + 1; ++i)
        row << rs->field(i);
    s.GridProblem = values::gridRefusal(row);
    if (s.GridProblem.isEmpty()) {
        // These dereferences rely on gridRefusal having accepted columns 2 to 5 as whole numbers.
        // Rows, columns and layers come from 3, 4 and 5, and the splitter count from 2.
        s.RowCount = static_cast<int>(*wholeOf(row[3]));
        s.ColCount = static_cast<int>(*wholeOf(row[4]));
        s.LayerCount = static_cast<std::uint8_t>(*wholeOf(row[5]));
        s.SplitterCount = static_cast<std::uint8_t>(*wholeOf(row[2]));
    } else {
        s.RowCount = s.ColCount = 0;
        s.LayerCount = s.SplitterCount = 0;
    }

    // The storehouse's dimensions for the hover readout.
    auto& sh = s.data.RsStoreHouse;
    // When StoreHouse is empty, the grid values are already set but the three dimensions keep
    // their earlier values.
    if (noRows(sh)) return;
    for (sh->moveFirst(); !sh->eof(); sh->moveNext()) {
        if (sh->field(1).toString() == houseName) {
            s.HouseLength = sh->field(3).toDouble();
            s.HouseWidth = sh->field(4).toDouble();
            s.HouseHeight = sh->field(5).toFloat();
            break;
        }
    }
}

// The direction is in column 8 of the first WenSWz row of the number. A stored value outside 0 to
// 255, or not whole, also reads as 1.
std::uint8_t CableOrientationOf(std::int16_t houseNo, SharedState& s) {
    auto& rs = s.data.RsWenSWz;
    if (noRows(rs)) return 1;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (fieldEquals(rs->field(0), houseNo)) return asByte(rs->field(8), 1);
    }
    return 1;
}

// Runs the checks in a fixed order and returns the first refusal: the StoreHouse row of the name,
// its number fitting the rule, a BuildInfor row of the name, the two numbers agreeing, and no
// other storehouse holding that number in either table. A name missing from StoreHouse returns "".
QString houseNumberProblem(const QString& houseName, SharedState& s) {
    auto conn = detail::sharedConnection(s);
    const auto houses =
        conn->query(QStringLiteral("SELECT HouseName, HouseNo FROM StoreHouse ORDER BY rowid"));
    const auto layouts =
        conn->query(QStringLiteral("SELECT HouseNo, HouseNu FROM BuildInfor ORDER BY rowid"));
    // Names are compared as the reports look them up: a text of the same
    // characters, never a number or binary data that reads alike.
    const auto named = [&houseName](const db::Row& r) {
        return r.value(0).typeId() == QMetaType::QString && r.value(0).toString() == houseName;
    };
    const auto house = std::find_if(houses.begin(), houses.end(), named);
    if (house == houses.end()) return {};  // the lookups tell it themselves
    namespace sh = values::storehouse;
    namespace bi = values::buildinfor;
    const QVariant number = house->value(1);
    if (!sh::kNumber.fits(number))
        return sh::kNumber.refusal(number, values::houseOwner(houseName));
    // n is the number as the rule stores it. numbered converts another column's value by that
    // column's own rule before comparing, so values of different types can still match.
    const auto n = values::storedNumber(sh::kNumber.rule, number);
    const auto numbered = [&n](const ColumnRule& c, const QVariant& v) {
        return values::storedNumber(c.rule, v) == n;
    };
    const auto layout = std::find_if(layouts.begin(), layouts.end(), named);
    if (layout == layouts.end()) {
        // With no layout row of the name, the refusal can name the layout row that already carries
        // this number, if there is one.
        std::optional<QVariant> atNumber;
        for (const db::Row& r : layouts)
            if (numbered(bi::kNumber, r.value(1))) {
                atNumber = r.value(0);
                break;
            }
        return values::layoutNameRefusal(houseName, number, atNumber);
    }
    if (QString wrong = values::numberRefusal(houseName, number, layout->value(1));
        !wrong.isEmpty())
        return wrong;
    for (const db::Row& r : houses)
        if (!named(r) && numbered(sh::kNumber, r.value(1)))
            return values::sameNumberRefusal(houseName, values::shownValue(r.value(0)), sh::kNumber,
                                             number);
    for (const db::Row& r : layouts)
        if (!named(r) && numbered(bi::kNumber, r.value(1)))
            return values::sameNumberRefusal(houseName, values::shownValue(r.value(0)), bi::kNumber,
                                             r.value(1));
    return {};
}

// Only the first WenSWz row of the number is judged. Without a row the result is empty, matching
// the default direction 1 that CableOrientationOf gives.
QString cableDirectionProblem(std::int16_t houseNo, const QString& houseName, SharedState& s) {
    auto& rs = s.data.RsWenSWz;
    if (noRows(rs)) return {};
    namespace w = values::wenswz;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (!fieldEquals(rs->field(0), houseNo)) continue;
        const QVariant d = rs->field(w::kDirection.position);
        return w::kDirection.fits(d) ? QString()
                                     : w::kDirection.refusal(d, values::houseOwner(houseName));
    }
    return {};
}

// The number is turned into a name first, so HouseNameOf shows its messages when the number is
// unknown. Its "ErrCangName" result is then searched for in BuildInfor like any other name.
std::int16_t ExtensionUnitOf(std::int16_t houseNo, SharedState& s) {
    QString name = HouseNameOf(houseNo, s);
    auto& rs = s.data.RsBuildInfor;
    if (noRows(rs)) return 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->field(QStringLiteral("HouseNo")).toString() == name) {
            auto u = wholeOf(rs->field(QStringLiteral("FenjiNo")));
            return u ? static_cast<std::int16_t>(*u) : 0;
        }
    }
    return 0;
}

// BuildInfor's HouseNo column holds the storehouse name, hence the join on the StoreHouse name.
// Rows whose number is not whole are skipped.
std::vector<std::int16_t> HousesOnExtensionUnit(std::int16_t unit, SharedState& s) {
    auto conn = detail::sharedConnection(s);
    const auto rows = conn->query(
        QStringLiteral("select h.HouseNo, i.FenjiNo from BuildInfor i inner join StoreHouse h"
                       " on i.HouseNo = h.HouseName where i.FenjiNo = ? order by h.HouseNo"),
        {int(unit)});
    std::vector<std::int16_t> houses;
    for (const auto& row : rows) {
        if (auto n = wholeOf(row.value(0))) houses.push_back(static_cast<std::int16_t>(*n));
    }
    // Callers index the result from 0; a unit without storehouses gives the
    // eleven zeros the station has always returned.
    if (houses.empty()) houses.assign(11, 0);
    return houses;
}

// Column 9 is matched against the number and the kind is read from column 10 of the first matching
// row.
std::int16_t HouseKindOf(std::int16_t houseNo, SharedState& s) {
    auto& rs = s.data.RsBuildInfor;
    if (noRows(rs)) return 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (fieldEquals(rs->field(9), houseNo)) {
            auto k = wholeOf(rs->field(10));
            return k ? static_cast<std::int16_t>(*k) : 0;
        }
    }
    return 0;
}

// Units that are not whole numbers are skipped, so the result can be shorter than the distinct
// values in the table.
std::vector<std::int16_t> ListExtensionUnits(SharedState& s) {
    auto conn = detail::sharedConnection(s);
    const auto rows = conn->query(QStringLiteral(
        "select distinct FenjiNo from BuildInfor where FenjiNo is not null order by FenjiNo"));
    std::vector<std::int16_t> units;
    for (const auto& row : rows) {
        if (auto u = wholeOf(row.value(0))) units.push_back(static_cast<std::int16_t>(*u));
    }
    return units;
}

}  // namespace core
