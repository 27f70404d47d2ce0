// A stored value as the configuration windows' boxes show it: empty for no
// value, whole numbers without a decimal point.
#pragma once

#include <QString>
#include <QVariant>

namespace config {

inline QString boxText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

}  // namespace config
