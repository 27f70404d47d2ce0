// The values a box of a window and the column it stores take: a range of
// numbers (whole ones only, or any), a set of numbers, or a text of at most
// core::kTextColumnSize characters. One rule serves the window that stores
// the value, the configuration restore's check of a copy and every reader
// that computes with the stored value, so each judges it alike.
#pragma once

#include <QString>
#include <QVariant>
#include <limits>
#include <optional>
#include <vector>

namespace core::values {

// A `high` that bounds nothing: any finite number not below `low`.
inline constexpr double kNoUpperBound = std::numeric_limits<double>::max();

struct NumberRule {
    double low = 0;
    double high = 0;
    bool whole = true;
    std::vector<int> only;  // when not empty: these values alone, in the order told

    bool takes(double v) const;
    // The values taken, in words: "4到50的整数", "-50到100之间的数",
    // "512、256或255", "不小于0的数".
    QString text() const;
};

// A number typed into a box: blanks around it ignored, read as the C locale
// writes it (the boxes' numbers never depend on the system's language);
// nothing for a text that is no finite number.
std::optional<double> boxNumber(const QString& text);

// A box's text under its rule. A fraction where a whole number goes is
// outside, never rounded: what is stored is what the box shows.
struct BoxReading {
    enum Status { Taken, NotNumber, Outside } status = NotNumber;
    double value = 0;
    bool taken() const { return status == Taken; }
};
BoxReading readBox(const QString& text, const NumberRule& rule);

// The refusal naming the box and what it takes: "等待时间必须是4到50的整数".
QString boxRefusal(const QString& caption, const NumberRule& rule);

// A text box's refusal when the text is longer than a configuration backup
// carries back ("检测人不能多于255个字符"); empty when it fits.
QString textRefusal(const QString& caption, const QString& text);

// A stored value as a number: a number, or a text that reads as one (the
// restore takes a copy's values as they are stored); nothing otherwise.
std::optional<double> storedNumber(const QVariant& v);

// A stored value under the rule, in words that follow the column's name:
// empty when taken; "的值“-100”不是512、256或255"; for a NULL, taken when
// `nullTaken`, else "为空，应为512、256或255".
QString storedProblem(const QVariant& v, const NumberRule& rule, bool nullTaken);

// A stored value as a message shows it: at most 20 characters.
QString shownValue(const QVariant& v);

}  // namespace core::values
