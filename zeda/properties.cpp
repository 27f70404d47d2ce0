/*
 * Converts the control's Properties to and from a property bag. saveProperties stores only the
 * fields that differ from a default-constructed Properties, and loadProperties reads each key
 * back, falling back to that field's default. ComPort is handed back through a separate pointer
 * rather than set in the result.
 */
#include "zeda/properties.h"

namespace zeda {

namespace {
template <typename T>
void put(QVariantMap& bag, const char* key, const T& value, const T& fallback) {
    // A value equal to its default stores no key: FenJiNo "1" leaves the bag without "FenJiNo",
    // and loading then gives "1" again.
    if (value != fallback) bag.insert(QString::fromLatin1(key), QVariant::fromValue(value));
}
template <typename T>
T get(const QVariantMap& bag, const char* key, const T& fallback) {
    const QVariant v = bag.value(QString::fromLatin1(key));
    // An absent key, or a value that cannot convert to T, yields the fallback.
    if (!v.isValid() || !v.canConvert<T>()) return fallback;
    return v.value<T>();
}
}  // namespace

QVariantMap saveProperties(const Properties& p) {
    const Properties d;
    QVariantMap bag;
    put(bag, "FannerSet", p.FannerSet, d.FannerSet);
    put(bag, "FenJiNo", p.FenJiNo, d.FenJiNo);
    put(bag, "Orders", p.Orders, d.Orders);
    put(bag, "SysParameter", p.SysParameter, d.SysParameter);
    put(bag, "WorkFJ", p.WorkFJ, d.WorkFJ);
    put(bag, "ComPort", p.ComPort, d.ComPort);
    put(bag, "WaitAnswerTime", p.WaitAnswerTime, d.WaitAnswerTime);
    put(bag, "NextFjTime", p.NextFjTime, d.NextFjTime);
    put(bag, "Wireless", p.Wireless, d.Wireless);
    return bag;
}

Properties loadProperties(const QVariantMap& bag, qint16* comPort) {
    const Properties d;
    Properties p;
    p.FannerSet = get(bag, "FannerSet", d.FannerSet);
    p.FenJiNo = get(bag, "FenJiNo", d.FenJiNo);
    p.Orders = get(bag, "Orders", d.Orders);
    p.SysParameter = get(bag, "SysParameter", d.SysParameter);
    p.WorkFJ = get(bag, "WorkFJ", d.WorkFJ);
    // p.ComPort keeps its default; a null pointer skips reading the key.
    if (comPort) *comPort = get(bag, "ComPort", d.ComPort);
    (void)get(bag, "Zjlx", qint16(1));
    p.WaitAnswerTime = get(bag, "WaitAnswerTime", d.WaitAnswerTime);
    p.NextFjTime = get(bag, "NextFjTime", d.NextFjTime);
    p.Wireless = get(bag, "Wireless", d.Wireless);
    return p;
}

}  // namespace zeda
