/*
 * Converts Properties to and from a QVariantMap bag by comparing each field with a
 * default-constructed Properties. Only values that differ from their default are written, and
 * missing or non-text keys read back as defaults.
 */
#include "CallLine/properties.h"

namespace tarvisol {

namespace {
void put(QVariantMap& bag, const char* key, const QString& value, const QString& fallback) {
    // An empty TelpheName, or a LineName of "tumy", equals its default and leaves no key.
    if (value != fallback) bag.insert(QString::fromLatin1(key), value);
}
QString get(const QVariantMap& bag, const char* key, const QString& fallback) {
    const QVariant v = bag.value(QString::fromLatin1(key));
    return v.isValid() && v.canConvert<QString>() ? v.toString() : fallback;
}
}  // namespace

QVariantMap saveProperties(const Properties& p) {
    const Properties d;
    QVariantMap bag;
    put(bag, "TelpheName", p.TelpheName, d.TelpheName);
    put(bag, "LineName", p.LineName, d.LineName);
    return bag;
}

Properties loadProperties(const QVariantMap& bag) {
    const Properties d;
    Properties p;
    p.TelpheName = get(bag, "TelpheName", d.TelpheName);
    p.LineName = get(bag, "LineName", d.LineName);
    return p;
}

}  // namespace tarvisol
