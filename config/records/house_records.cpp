#include "config/records/house_records.h"

#include <cmath>

namespace config::records {

namespace {

// A number as typed; nothing for other text. Empty text is no number.
std::optional<double> number(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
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
    return i >= 0 && i < t.names.size() ? t.names[i] : QString();
}

RecordCheck checkHouseRecord(const HouseRecordBoxes& b) {
    RecordCheck c;
    struct Box {
        const QString& text;
        const char* label;
    };
    const Box dims[] = {{b.length, "长"}, {b.width, "宽"}, {b.height, "高"}};
    QVariantList v{b.name, b.code};
    for (const Box& d : dims) {
        auto n = number(d.text);
        if (!n) {
            c.message = QStringLiteral("%1必须是数字").arg(QString::fromUtf8(d.label));
            return c;
        }
        v << *n;
    }
    // The hidden angle goes back as it came; empty stays empty.
    if (b.angle.trimmed().isEmpty()) {
        v << QVariant();
    } else if (auto a = number(b.angle)) {
        v << std::nearbyint(*a);
    } else {
        c.message = QStringLiteral("角度必须是数字");
        return c;
    }
    auto cap = number(b.capacity);
    if (!cap || std::fabs(*cap) > 2.0e9) {
        c.message = QStringLiteral("设计容量必须是数字");
        return c;
    }
    v << std::nearbyint(*cap);
    c.values = v;
    return c;
}

void saveHouseRecord(db::Recordset& rs, const RecordCheck& checked) {
    for (int i = 0; i < checked.values.size(); ++i) rs.setField(i + 1, checked.values[i]);
    rs.update();
}

}  // namespace config::records
