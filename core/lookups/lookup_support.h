// Small helpers of the lookups: walking shared recordsets and reading fields.
#pragma once

#include <QVariant>
#include <cmath>
#include <optional>

#include "core/state/shared_state.h"

namespace core::detail {

// No recordset, a closed one or one without rows.
inline bool noRows(const RecordsetPtr& rs) {
    return !rs || !rs->isOpen() || (rs->bof() && rs->eof());
}

// A whole number from a field; nothing for NULL, a non-number, binary
// data, a fraction (never rounded to a number nobody stored) or a value no
// integer can hold.
inline std::optional<long long> wholeOf(const QVariant& v) {
    if (!v.isValid() || v.isNull() || v.typeId() == QMetaType::QByteArray) return std::nullopt;
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) > 9.0e15 || d != std::floor(d))
        return std::nullopt;
    return static_cast<long long>(d);
}

inline bool fieldEquals(const QVariant& v, long long n) {
    auto w = wholeOf(v);
    return w && *w == n && v.toDouble() == static_cast<double>(n);
}

// The shared connection; throws when the database is not open.
std::shared_ptr<db::Connection> sharedConnection(SharedState& s);

// A field's value as the station shows it in a label.
QString displayText(const QVariant& v);

}  // namespace core::detail
