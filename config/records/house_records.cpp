/*
 * Loads TypeCode into parallel name and code lists, finds a type name by code, and checks the
 * seven StoreHouse boxes into values. `saveHouseRecord` then writes those values into fields 1 to
 * 7 of the current row. A check stops at the first bad box, and its values stay empty then.
 */
#include "config/records/house_records.h"

#include <cmath>

#include "core/values/storehouse_values.h"

namespace config::records {

namespace {

// A number as typed; nothing for other text. Empty text is no number.
std::optional<double> number(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // A non-finite result counts as no number.
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

TypeLists loadTypeLists(db::Recordset& rs) {
    TypeLists t;
    if (!rs.isOpen() || (rs.bof() && rs.eof())) return t;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        t.names << rs.field(QStringLiteral("CodeName")).toString();
        t.codes << rs.field(QStringLiteral("CodeNo")).toString();
    }
    rs.moveFirst();
    return t;
}

QString TypeNameOf(const TypeLists& t, const QString& code) {
    const int i = t.codes.indexOf(code);
    // The bound on names guards against lists of unequal length.
    return i >= 0 && i < t.names.size() ? t.names[i] : QString();
}

RecordCheck checkHouseRecord(const HouseRecordBoxes& b) {
    namespace sh = core::values::storehouse;
    RecordCheck c;
    const auto refuse = [&c](const core::values::ColumnRule& col) {
        c.message = col.boxRefusal();
        return c;
    };
    // The code box is checked first, and its refusal names the text typed.
    if (!sh::kTypeCode.read(b.code).taken()) {
        c.message = sh::kTypeCode.boxRefusal(b.code);
        return c;
    }
    struct Box {
        const QString& text;
        const core::values::ColumnRule& column;
    };
    const Box dims[] = {{b.length, sh::kLength}, {b.width, sh::kWidth}, {b.height, sh::kHeight}};
    QVariantList v{b.name, b.code};
    for (const Box& d : dims) {
        const auto n = d.column.read(d.text).number();
        if (!n) return refuse(d.column);
        v << *n;
    }
    // The hidden angle goes back as it came; empty stays empty.
    if (b.angle.trimmed().isEmpty()) {
        v << QVariant();
    } else if (auto a = number(b.angle); a && std::fabs(*a) <= 32767) {
        v << std::nearbyint(*a);
    } else {
        c.message = QStringLiteral("角度必须是数字");
        return c;
    }
    const auto cap = sh::kCapacity.read(b.capacity).number();
    if (!cap) return refuse(sh::kCapacity);
    v << *cap;
    c.values = v;
    return c;
}

void saveHouseRecord(db::Recordset& rs, const RecordCheck& checked) {
    // Value i goes to field i + 1, so field 0 is left untouched.
    for (int i = 0; i < checked.values.size(); ++i) rs.setField(i + 1, checked.values[i]);
    rs.update();
}

}  // namespace config::records
