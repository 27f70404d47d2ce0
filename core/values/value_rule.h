// What a box of the station's windows takes for one value, and so what a
// value read back from the database (or brought in by a configuration
// restore) must be before anything computes with it: a whole number or a
// number in a range, or a text of at most core::kTextColumnSize characters.
// The window, the restore's check and every reader judge a value by the same
// rule and tell a refusal in the same words.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace core::values {

struct ValueRule {
    enum class Kind { Whole, Number, Text };
    Kind kind = Kind::Whole;
    double low = 0, high = 0;  // Whole and Number: both ends taken
    bool aboveLow = false;     // Number: low itself refused (a length above 0)
    bool required = true;      // a box left empty (blanks only) is refused

    static constexpr ValueRule whole(double low, double high) {
        return {Kind::Whole, low, high, false, true};
    }
    static constexpr ValueRule number(double low, double high) {
        return {Kind::Number, low, high, false, true};
    }
    // Above 0 and at most `high`: a length, a width, a height.
    static constexpr ValueRule aboveZero(double high) {
        return {Kind::Number, 0, high, true, true};
    }
    static constexpr ValueRule text(bool required) { return {Kind::Text, 0, 0, false, required}; }

    // What the rule takes, in the keeper's words: "1到32的整数",
    // "0到20之间的数", "大于0且不超过1000的数", "不超过255个字符的文字".
    QString allowed() const;
};

// A number typed into a box (blanks around it allowed); nothing when the
// text is no number, a fraction where the rule takes a whole number, or
// outside the range. Not for text rules.
std::optional<double> typedNumber(const ValueRule& r, const QString& text);
// A typed text the rule takes: not blank where one is required, no longer
// than a text column holds.
bool typedTextFits(const ValueRule& r, const QString& text);
// Either of the two, by the rule's kind.
bool typedFits(const ValueRule& r, const QString& text);

// The box's refusal: "分机号必须是1到32的整数", "仓名称不能超过255个字符".
QString boxRefusal(const QString& box, const ValueRule& r);

// Whether a stored value is missing: NULL, or a text of blanks only.
bool isMissing(const QVariant& v);
// A stored value as a number the rule takes; nothing when it is missing, no
// number (a text that does not read as one, binary data), a fraction where a
// whole number goes, or outside the range.
std::optional<double> storedNumber(const ValueRule& r, const QVariant& v);
// Whether a stored value keeps to the rule; a missing one only where
// `missingTaken` (a column whose window stands in a default for it).
bool storedFits(const ValueRule& r, const QVariant& v, bool missingTaken = false);
// A stored value as it lies in the file, for a message: a text as it is
// (cut after 20 characters), a number in its shortest form, "二进制数据".
QString storedText(const QVariant& v);

}  // namespace core::values
