// What a box of the station's windows takes for one value, and so what a
// value read back from the database (or brought in by a configuration
// restore) must be before anything computes with it: a whole number or any
// number in a range, above its low end where a size must be, one of a few
// values, a line of text of at most core::kTextColumnSize characters, or a
// time of day ("10:00"). The window,
// the restore's check and every reader judge a value by the same rule and
// tell a refusal in the same words.
#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>

namespace core::values {

// A `high` that bounds nothing: any finite number not below `low`.
inline constexpr double kNoUpperBound = std::numeric_limits<double>::max();

struct ValueRule {
    // Any: nothing beyond what the column's type holds. Clock: a time of day
    // as a text "时:分" (00:00 to 23:59).
    enum class Kind { Any, Whole, Number, OneOf, Text, Clock };
    Kind kind = Kind::Any;
    double low = 0, high = 0;   // Whole and Number: both ends taken
    bool aboveLow = false;      // Number: low itself refused (a length above 0)
    bool required = true;       // Text: a box left blank is refused
    std::array<int, 4> only{};  // OneOf: the values taken, in the order told
    int onlyCount = 0;
    // Number: values outside the range the station itself stores as marks
    // (an air value not read, not measured), taken too; compared at single
    // precision, as they are stored.
    std::array<float, 2> marks{};
    int markCount = 0;
    // Text: the window trims its box (QString::trimmed) before it stores
    // it, so a stored text with blanks around it is none of its. A time is
    // always stored trimmed.
    bool storedTrimmed = false;
    // Text: a month file carries it (a measurement's 检测人 and the texts
    // stored with it), in GBK: a character GBK has no bytes for is refused.
    bool inGbk = false;

    static constexpr ValueRule any() { return {}; }
    static constexpr ValueRule whole(double low, double high) { return {Kind::Whole, low, high}; }
    static constexpr ValueRule number(double low, double high) { return {Kind::Number, low, high}; }
    // Above 0 and at most `high`: a length, a width, a height.
    static constexpr ValueRule aboveZero(double high) { return {Kind::Number, 0, high, true}; }
    // Not below `low`, with no upper end: a quantity.
    static constexpr ValueRule atLeast(double low) { return {Kind::Number, low, kNoUpperBound}; }
    static constexpr ValueRule oneOf(std::initializer_list<int> values) {
        ValueRule r{Kind::OneOf};
        for (int v : values) r.only[size_t(r.onlyCount++)] = v;
        return r;
    }
    static constexpr ValueRule text(bool required) { return {Kind::Text, 0, 0, false, required}; }
    static constexpr ValueRule clock() { return {Kind::Clock}; }
    // A yes/no as the station stores it (-1 or 0; 1 reads as yes too).
    static constexpr ValueRule yesNo() { return oneOf({-1, 0, 1}); }
    constexpr ValueRule orMarks(float first, float second) const {
        ValueRule r = *this;
        r.marks = {first, second};
        r.markCount = 2;
        return r;
    }

    constexpr ValueRule trimmed() const {
        ValueRule r = *this;
        r.storedTrimmed = true;
        return r;
    }

    constexpr ValueRule carriedInGbk() const {
        ValueRule r = *this;
        r.inGbk = true;
        return r;
    }

    bool isNumber() const { return kind != Kind::Any && kind != Kind::Text && kind != Kind::Clock; }
    std::span<const int> choices() const { return {only.data(), size_t(onlyCount)}; }
    // Whether the rule takes the number; never for a text rule.
    bool takes(double v) const;
    // What the rule takes, in the keeper's words: "1到32的整数",
    // "0到20之间的数", "大于0且不超过1000的数", "不小于0的数", "512、256或255",
    // "不超过255个字符的文字", "00:00到23:59之间的时间（时:分）".
    QString allowed() const;
};

// Any whole number a 16-bit column holds: a column the station fills with a
// number nothing judges further, never left empty.
inline constexpr ValueRule kAnyShort = ValueRule::whole(-32768, 32767);

// ---- As typed into a box ----

// A number typed into a box: blanks around it ignored, read as the C locale
// writes it (never by the system's language, no group separators); nothing
// for a text that is no finite number.
std::optional<double> boxNumber(const QString& text);

// A box's text under its rule. A fraction where a whole number goes is
// outside, never rounded: what is stored is what the box shows. A text rule
// takes one line (no line break or other control character: every box of
// the station is one line), not blank where one is required and no longer
// than a text column holds; it has no NotNumber, nor has a time.
struct BoxReading {
    enum Status { Taken, NotNumber, Outside } status = NotNumber;
    double value = 0;
    bool taken() const { return status == Taken; }
    std::optional<double> number() const {
        return taken() ? std::optional<double>(value) : std::nullopt;
    }
};
BoxReading readBox(const ValueRule& r, const QString& text);

// The box's refusal, naming it and what it takes: "等待时间必须是4到50的整数",
// "仓名称不能超过255个字符"; a text box whose `typed` text holds a line break
// or another control character (pasted in) is told so: "仓名称不能含有换行等
// 控制字符", and one carried in GBK a character GBK has no bytes for:
// "检测人不能含有“ë”（月备份文件用GBK编码，没有这个字）".
QString boxRefusal(const QString& box, const ValueRule& r, const QString& typed = {});

// ---- As stored ----

// Whether a stored value is missing: NULL, or a text of blanks only.
bool isMissing(const QVariant& v);
// Whether a text holds a line break or another control character, which no
// box of the station's windows can hold.
bool hasControlCharacter(const QString& text);
// A stored value as a number, as the readers' own conversion reads it: a
// number, or a text that reads as one; nothing when it is missing, binary
// data, a date or a text that is no finite number.
std::optional<double> storedNumber(const QVariant& v);
// The same, only where the rule takes it.
std::optional<double> storedNumber(const ValueRule& r, const QVariant& v);
// Whether a stored value keeps to the rule; a missing one only where
// `missingTaken` (a column the station itself leaves empty). A time, or a
// text its window trims, with blanks around it is not.
bool storedFits(const ValueRule& r, const QVariant& v, bool missingTaken = false);

// A stored value as a message shows it, as it lies in the file: a text as
// it is (cut after 20 characters; a control character as its picture, "␊"
// for a line break), a number in its shortest form, "二进制数据".
QString shownValue(const QVariant& v);

// A stored value outside the rule, told after where it sits:
// "<place>的值“0”不是1到512的整数", "<place>没有值，应是1到512的整数",
// "<place>的值“1号␊仓”含有换行等控制字符，应是不超过255个字符的文字",
// "<place>的值“ 120 ”前后有空白，应是不超过255个字符的文字",
// "<place>的值“Zoë”中的“ë”不能写入月备份文件（文件用GBK编码，没有这个字）".
QString valueRefusal(const QString& place, const ValueRule& r, const QVariant& v);

}  // namespace core::values
