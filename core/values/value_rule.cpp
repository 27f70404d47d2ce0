#include "core/values/value_rule.h"

#include <cmath>

#include "core/data/schema.h"

namespace core::values {

namespace {

QString figure(double v) {
    return QString::number(v, 'g', 15);
}

// The number's own range check, once it reads as one.
std::optional<double> inRange(const ValueRule& r, double v) {
    if (!std::isfinite(v)) return std::nullopt;
    if (r.kind == ValueRule::Kind::Whole && v != std::floor(v)) return std::nullopt;
    if (r.aboveLow ? v <= r.low : v < r.low) return std::nullopt;
    if (v > r.high) return std::nullopt;
    return v;
}

}  // namespace

QString ValueRule::allowed() const {
    switch (kind) {
        case Kind::Whole:
            return QStringLiteral("%1到%2的整数").arg(figure(low), figure(high));
        case Kind::Number:
            return aboveLow ? QStringLiteral("大于%1且不超过%2的数").arg(figure(low), figure(high))
                            : QStringLiteral("%1到%2之间的数").arg(figure(low), figure(high));
        case Kind::Text:
            break;
    }
    return QStringLiteral("不超过%1个字符的文字").arg(core::kTextColumnSize);
}

std::optional<double> typedNumber(const ValueRule& r, const QString& text) {
    if (r.kind == ValueRule::Kind::Text) return std::nullopt;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return inRange(r, v);
}

bool typedTextFits(const ValueRule& r, const QString& text) {
    if (r.required && text.trimmed().isEmpty()) return false;
    return text.size() <= core::kTextColumnSize;
}

bool typedFits(const ValueRule& r, const QString& text) {
    return r.kind == ValueRule::Kind::Text ? typedTextFits(r, text)
                                           : typedNumber(r, text).has_value();
}

QString boxRefusal(const QString& box, const ValueRule& r) {
    if (r.kind == ValueRule::Kind::Text)
        return QStringLiteral("%1不能超过%2个字符").arg(box).arg(core::kTextColumnSize);
    return QStringLiteral("%1必须是%2").arg(box, r.allowed());
}

bool isMissing(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    return v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

std::optional<double> storedNumber(const ValueRule& r, const QVariant& v) {
    if (r.kind == ValueRule::Kind::Text || isMissing(v)) return std::nullopt;
    switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Bool:
            return inRange(r, double(v.toLongLong()));
        case QMetaType::Double:
        case QMetaType::Float:
            return inRange(r, v.toDouble());
        case QMetaType::QString: {
            bool ok = false;
            const double d = v.toString().trimmed().toDouble(&ok);
            return ok ? inRange(r, d) : std::nullopt;
        }
        default:
            return std::nullopt;  // binary data, a date
    }
}

bool storedFits(const ValueRule& r, const QVariant& v, bool missingTaken) {
    if (isMissing(v)) {
        if (missingTaken) return true;
        if (r.kind != ValueRule::Kind::Text || r.required) return false;
        return !v.isValid() || v.isNull() || v.toString().size() <= core::kTextColumnSize;
    }
    if (r.kind != ValueRule::Kind::Text) return storedNumber(r, v).has_value();
    if (v.typeId() == QMetaType::QByteArray) return false;
    return v.toString().size() <= core::kTextColumnSize;
}

QString storedText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    if (v.typeId() == QMetaType::QByteArray) return QStringLiteral("二进制数据");
    QString t = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float
                    ? figure(v.toDouble())
                    : v.toString();
    if (t.size() > 20) t = t.left(20) + QStringLiteral("…");
    return t;
}

}  // namespace core::values
