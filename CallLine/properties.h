// The control's two properties with their defaults, and the property bag: the
// container's saved properties as a QVariantMap that leaves out every value
// equal to its default.
#pragma once

#include <QString>
#include <QVariantMap>

namespace tarvisol {

struct Properties {
    QString TelpheName;                         // number to dial
    QString LineName = QStringLiteral("tumy");  // dial-up connection entry
};

// Keys "TelpheName", then "LineName".
QVariantMap saveProperties(const Properties& p);
// A missing key gives its default.
Properties loadProperties(const QVariantMap& bag);

}  // namespace tarvisol
