/*
 * Turns query results into DataRows of lower-cased column name to text and links two levels of
 * rows by matching key values. plainText gives each value's printed form; relate copies matching
 * children under their parents.
 */
#include "print/engine/row_tree.h"

#include <QDateTime>

namespace print {

QString plainText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    switch (v.typeId()) {
        case QMetaType::Double:
            // Doubles print with 15 significant digits and floats with 7, so a stored 0.1 prints
            // as "0.1".
            return QString::number(v.toDouble(), 'g', 15);
        case QMetaType::Float:
            return QString::number(v.toFloat(), 'g', 7);
        case QMetaType::QDateTime: {
            const QDateTime t = v.toDateTime();
            // A value at midnight prints its date alone.
            return t.time() == QTime(0, 0) ? t.toString(QStringLiteral("yyyy-M-d"))
                                           : t.toString(QStringLiteral("yyyy-M-d H:mm:ss"));
        }
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default:
            return v.toString();
    }
}

std::vector<DataRow> toDataRows(const QStringList& columns, const QList<QVariantList>& rows) {
    std::vector<DataRow> out;
    out.reserve(static_cast<size_t>(rows.size()));
    QStringList keys;
    for (const QString& c : columns) keys << c.toLower();
    for (const QVariantList& r : rows) {
        DataRow d;
        // Values past the column list, or columns past a row's values, are ignored; a column name
        // repeated in another case keeps the later value.
        for (int i = 0; i < keys.size() && i < r.size(); ++i)
            d.fields.insert(keys[i], plainText(r[i]));
        out.push_back(std::move(d));
    }
    return out;
}

void relate(std::vector<DataRow>& parents, const std::vector<DataRow>& children,
            const QString& parentKey, const QString& childKey) {
    // Children are indexed by key in one pass; a child matching several parents is copied into
    // each, appended after any children the parent already has, and parents with no match are left
    // as they are.
    QHash<QString, std::vector<const DataRow*>> byKey;
    for (const DataRow& c : children) byKey[c.value(childKey)].push_back(&c);
    for (DataRow& p : parents) {
        auto it = byKey.constFind(p.value(parentKey));
        if (it == byKey.constEnd()) continue;
        for (const DataRow* c : *it) p.children.push_back(*c);
    }
}

}  // namespace print
