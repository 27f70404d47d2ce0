/*
 * Judges numbers typed into boxes, and values read from the database, against a NumberRule, and
 * words the refusals. A box's text goes through boxNumber and then takes; a stored value goes
 * through storedNumber, which also reads numeric text. text() and shownValue give the words that
 * the refusals join.
 */
#include "core/values/box_rule.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/data/schema.h"

namespace core::values {

namespace {

QString numberText(double v) {
    // Whole values below 1e15 print as integers, so 4.0 gives "4"; other values keep 15
    // significant digits, so 0.5 gives "0.5".
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

}  // namespace

bool NumberRule::takes(double v) const {
    if (!std::isfinite(v)) return false;
    // A non-empty set overrides low, high and whole; each entry is compared exactly as a double.
    if (!only.empty()) return std::find(only.begin(), only.end(), v) != only.end();
    if (whole && v != std::floor(v)) return false;
    return v >= low && v <= high;
}

QString NumberRule::text() const {
    if (!only.empty()) {
        QStringList values;
        for (int v : only) values << QString::number(v);
        // A single value is told alone; for 512, 256 and 255 the last one joins with 或, giving
        // "512、256或255".
        const QString last = values.takeLast();
        return values.isEmpty() ? last
                                : values.join(QStringLiteral("、")) + QStringLiteral("或") + last;
    }
    if (high >= kNoUpperBound)
        return QStringLiteral("不小于%1的%2")
            .arg(numberText(low), whole ? QStringLiteral("整数") : QStringLiteral("数"));
    return QStringLiteral("%1到%2%3")
        .arg(numberText(low), numberText(high),
             whole ? QStringLiteral("的整数") : QStringLiteral("之间的数"));
}

std::optional<double> boxNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

BoxReading readBox(const QString& text, const NumberRule& rule) {
    const auto n = boxNumber(text);
    // Without a number the default is left: NotNumber, with value 0.
    if (!n) return {};
    return {rule.takes(*n) ? BoxReading::Taken : BoxReading::Outside, *n};
}

QString boxRefusal(const QString& caption, const NumberRule& rule) {
    return caption + QStringLiteral("必须是") + rule.text();
}

QString textRefusal(const QString& caption, const QString& text) {
    // size() counts UTF-16 units, so a text of exactly kTextColumnSize units passes.
    if (text.size() <= core::kTextColumnSize) return {};
    return QStringLiteral("%1不能多于%2个字符").arg(caption).arg(core::kTextColumnSize);
}

std::optional<double> storedNumber(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    double d = 0;
    // Only integer, floating-point and text types are read; any other type, such as a boolean,
    // gives nothing.
    switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Double:
        case QMetaType::Float:
            d = v.toDouble(&ok);
            break;
        case QMetaType::QString:
            d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
            break;
        default:
            return std::nullopt;
    }
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

QString storedProblem(const QVariant& v, const NumberRule& rule, bool nullTaken) {
    // A NULL is judged before any reading is tried, so it is never told as a value.
    if (!v.isValid() || v.isNull())
        return nullTaken ? QString() : QStringLiteral("为空，应为") + rule.text();
    const auto n = storedNumber(v);
    if (n && rule.takes(*n)) return {};
    return QStringLiteral("的值“%1”不是%2").arg(shownValue(v), rule.text());
}

QString shownValue(const QVariant& v) {
    // Byte data is named rather than shown; a longer text is cut to 20 characters and marked with
    // an ellipsis.
    if (v.typeId() == QMetaType::QByteArray) return QStringLiteral("二进制数据");
    QString t = v.typeId() == QMetaType::Double ? numberText(v.toDouble()) : v.toString();
    if (t.size() > 20) t = t.left(20) + QStringLiteral("…");
    return t;
}

}  // namespace core::values
