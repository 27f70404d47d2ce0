/*
 * Holds the rule checks for text typed into a box and for values read back as stored. readBox
 * sends text and clock rules to fitsText and isClockTime, and numbers through boxNumber and then
 * takes. storedFits settles a missing value first, then judges numbers through storedNumber, then
 * binary data, blanks around, clocks and text. boxRefusal and valueRefusal test the specific
 * causes first (control character, blanks, a character GBK lacks) and fall back to allowed()'s
 * wording.
 */
#include "core/values/value_rule.h"

#include <QStringList>
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/data/schema.h"
#include "platform/gbk.h"

namespace core::values {

namespace {

// Uses up to 15 significant digits with trailing zeros dropped, so a bound of 0.5 prints as "0.5"
// and 1000 as "1000".
QString figure(double v) {
    return QString::number(v, 'g', 15);
}

// The first character of a text carried in GBK that GBK has no bytes for.
std::optional<QString> lostInGbk(const ValueRule& r, const QString& text) {
    // Only a text rule marked inGbk is checked; every other rule reports nothing lost.
    if (r.kind != ValueRule::Kind::Text || !r.inGbk) return std::nullopt;
    return platform::firstOutsideGbk(text);
}

bool fitsText(const ValueRule& r, const QString& text) {
    // A required text of blanks only is refused even though its length fits.
    if (r.required && text.trimmed().isEmpty()) return false;
    return text.size() <= core::kTextColumnSize && !hasControlCharacter(text) &&
           !lostInGbk(r, text);
}

// "时:分", the hour of one or two digits, the minutes of two, blanks around
// it ignored: the schedule reads the hour before the colon.
bool isClockTime(const QString& text) {
    if (hasControlCharacter(text)) return false;
    const QString t = text.trimmed();
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    // The colon must sit at index 1 or 2, and the size colon+3 forces exactly two minute digits.
    // For "9:05" the colon is at 1 and the size is 4, so it passes; "9:5" fails.
    if (colon < 1 || colon > 2 || t.size() != colon + 3) return false;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (i != colon && (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9'))) return false;
    // Only digits remain at this point, so toInt cannot fail; "24:00" and "12:60" are refused
    // here.
    return t.left(colon).toInt() <= 23 && t.mid(colon + 1).toInt() <= 59;
}

// A stored text with blanks around it where its window stores it trimmed.
bool hasBlanksAround(const ValueRule& r, const QVariant& v) {
    // Only a stored QString can carry blanks; numbers and NULLs go to the other checks.
    if (v.typeId() != QMetaType::QString) return false;
    if (r.kind != ValueRule::Kind::Clock && !(r.kind == ValueRule::Kind::Text && r.storedTrimmed))
        return false;
    // A line break or another control character is told as such.
    const QString text = v.toString();
    // A text with a control character returns false here, so valueRefusal names the control
    // character rather than the blanks.
    return !hasControlCharacter(text) && text != text.trimmed();
}

}  // namespace

bool ValueRule::takes(double v) const {
    // NaN and infinities are refused before any kind is looked at, even by Any.
    if (!std::isfinite(v)) return false;
    switch (kind) {
        case Kind::Any:
            return true;
        case Kind::Text:
        case Kind::Clock:
            return false;
        case Kind::OneOf: {
            const auto c = choices();
            // The double is compared with the int choices, so 255.5 never matches 255.
            return std::find(c.begin(), c.end(), v) != c.end();
        }
        case Kind::Whole:
            // A fraction is refused outright; a whole value falls through to the shared range
            // check below.
            if (v != std::floor(v)) return false;
            break;
        case Kind::Number:
            for (int i = 0; i < markCount; ++i)
                if (std::fabs(v) <= FLT_MAX && float(v) == marks[size_t(i)]) return true;
            break;
    }
    // aboveLow makes low exclusive: under aboveZero(1000), 0 is refused and 0.001 taken.
    if (aboveLow ? v <= low : v < low) return false;
    return v <= high;
}

QString ValueRule::allowed() const {
    switch (kind) {
        case Kind::OneOf: {
            QStringList values;
            for (int v : choices()) values << QString::number(v);
            // The last choice is joined with 或, so {512, 256, 255} gives "512、256或255", and a
            // single choice shows alone.
            const QString last = values.takeLast();
            return values.isEmpty()
                       ? last
                       : values.join(QStringLiteral("、")) + QStringLiteral("或") + last;
        }
        case Kind::Whole:
        case Kind::Number: {
            const QString what =
                kind == Kind::Whole ? QStringLiteral("整数") : QStringLiteral("数");
            // An unbounded high drops the upper end from the wording, as in "不小于0的数".
            if (high >= kNoUpperBound)
                return (aboveLow ? QStringLiteral("大于%1的%2") : QStringLiteral("不小于%1的%2"))
                    .arg(figure(low), what);
            if (aboveLow)
                return QStringLiteral("大于%1且不超过%2的%3").arg(figure(low), figure(high), what);
            return kind == Kind::Whole
                       ? QStringLiteral("%1到%2的整数").arg(figure(low), figure(high))
                       : QStringLiteral("%1到%2之间的数").arg(figure(low), figure(high));
        }
        case Kind::Text:
            return QStringLiteral("不超过%1个字符的文字").arg(core::kTextColumnSize);
        case Kind::Clock:
            return QStringLiteral("00:00到23:59之间的时间（时:分）");
        case Kind::Any:
            break;
    }
    // Any takes everything, so it has no wording and gives an empty text.
    return {};
}

std::optional<double> boxNumber(const QString& text) {
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    // A text that reads as "inf" or "nan" converts but is refused here.
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

BoxReading readBox(const ValueRule& r, const QString& text) {
    if (r.kind == ValueRule::Kind::Text)
        return {fitsText(r, text) ? BoxReading::Taken : BoxReading::Outside, 0};
    if (r.kind == ValueRule::Kind::Clock)
        return {isClockTime(text) ? BoxReading::Taken : BoxReading::Outside, 0};
    const auto n = boxNumber(text);
    // This is the default reading: NotNumber with the value 0.
    if (!n) return {};
    // A number outside the rule keeps its value, so the reading still carries what was typed.
    return {r.takes(*n) ? BoxReading::Taken : BoxReading::Outside, *n};
}

QString boxRefusal(const QString& box, const ValueRule& r, const QString& typed) {
    if (r.kind == ValueRule::Kind::Text && hasControlCharacter(typed))
        return QStringLiteral("%1不能含有换行等控制字符").arg(box);
    if (const auto lost = lostInGbk(r, typed))
        return QStringLiteral("%1不能含有“%2”（月备份文件用GBK编码，没有这个字）").arg(box, *lost);
    if (r.kind == ValueRule::Kind::Text)
        return QStringLiteral("%1不能超过%2个字符").arg(box).arg(core::kTextColumnSize);
    return QStringLiteral("%1必须是%2").arg(box, r.allowed());
}

bool isMissing(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    // Only a text of blanks counts as missing; a number 0 or false is a value.
    return v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

bool hasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return true;
    return false;
}

std::optional<double> storedNumber(const QVariant& v) {
    if (isMissing(v)) return std::nullopt;
    double d = 0;
    switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Bool:
            // A bool reads as 1 or 0.
            d = double(v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            d = v.toDouble();
            break;
        case QMetaType::QString: {
            bool ok = false;
            // Blanks around the text are ignored, so " 12 " reads as 12 for a number rule.
            d = v.toString().trimmed().toDouble(&ok);
            if (!ok) return std::nullopt;
            break;
        }
        default:
            return std::nullopt;  // binary data, a date
    }
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<double> storedNumber(const ValueRule& r, const QVariant& v) {
    // A text, clock or Any rule gives nothing, even for a numeric value.
    if (!r.isNumber()) return std::nullopt;
    const auto n = storedNumber(v);
    if (!n || !r.takes(*n)) return std::nullopt;
    return n;
}

bool storedFits(const ValueRule& r, const QVariant& v, bool missingTaken) {
    if (r.kind == ValueRule::Kind::Any) return true;
    if (isMissing(v)) {
        if (missingTaken) return true;
        // Otherwise a missing value fits only an optional text rule.
        if (r.kind != ValueRule::Kind::Text || r.required) return false;
        // A stored "\n" counts as missing, yet fitsText refuses it for its control character.
        return !v.isValid() || v.isNull() || fitsText(r, v.toString());
    }
    if (r.isNumber()) return storedNumber(r, v).has_value();
    // Binary data is never taken as text, whatever bytes it holds.
    if (v.typeId() == QMetaType::QByteArray) return false;
    if (hasBlanksAround(r, v)) return false;
    if (r.kind == ValueRule::Kind::Clock)
        return v.typeId() == QMetaType::QString && isClockTime(v.toString());
    return fitsText(r, v.toString());
}

QString shownValue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    if (v.typeId() == QMetaType::QByteArray) return QStringLiteral("二进制数据");
    // A single shows in its own shortest form, not its double's digits.
    QString t = v.typeId() == QMetaType::Double ? figure(v.toDouble()) : v.toString();
    // The text is cut before the characters are replaced, so the limit counts the characters as
    // stored.
    if (t.size() > 20) t = t.left(20) + QStringLiteral("…");
    // A control character as its picture: a line break would break the
    // message's line, a NUL end it.
    for (QChar& c : t)
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7F)
            c = QChar(0x2421);
    return t;
}

QString valueRefusal(const QString& place, const ValueRule& r, const QVariant& v) {
    // The checks run from the most specific cause to the general wording: missing, control
    // character, blanks around, a character GBK lacks, then allowed().
    if (isMissing(v)) return QStringLiteral("%1没有值，应是%2").arg(place, r.allowed());
    if (r.kind == ValueRule::Kind::Text && v.typeId() == QMetaType::QString &&
        hasControlCharacter(v.toString()))
        return QStringLiteral("%1的值“%2”含有换行等控制字符，应是%3")
            .arg(place, shownValue(v), r.allowed());
    if (hasBlanksAround(r, v))
        return QStringLiteral("%1的值“%2”前后有空白，应是%3")
            .arg(place, shownValue(v), r.allowed());
    if (const auto lost =
            v.typeId() == QMetaType::QString ? lostInGbk(r, v.toString()) : std::nullopt)
        return QStringLiteral("%1的值“%2”中的“%3”不能写入月备份文件（文件用GBK编码，没有这个字）")
            .arg(place, shownValue(v), *lost);
    return QStringLiteral("%1的值“%2”不是%3").arg(place, shownValue(v), r.allowed());
}

}  // namespace core::values
