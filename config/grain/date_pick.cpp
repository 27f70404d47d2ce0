/*
 * Date arithmetic for the date window. Each text is trimmed and read as an integer. The month
 * length follows the Gregorian leap rule, and a picked date is returned only when QDate accepts
 * it.
 */
#include "config/grain/date_pick.h"

#include <QDate>

namespace config::grain {

namespace {
std::optional<int> number(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}
}  // namespace

int daysInMonth(const QString& year, const QString& month) {
    const auto y = number(year), m = number(month);
    if (!y || !m) return 31;
    switch (*m) {
        case 2: {
            // 1900 is divisible by 100 but not by 400, so it gets 28; 2000 gets 29 and 2024 gets
            // 29.
            const bool leap = (*y % 4 == 0 && *y % 100 != 0) || *y % 400 == 0;
            return leap ? 29 : 28;
        }
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        // This covers April, June, September and November, and also out-of-range months such as 0
        // or 13, which get 30.
        default:
            return 30;
    }
}

std::optional<QString> pickedDateText(const QString& year, const QString& month,
                                      const QString& day) {
    const auto y = number(year), m = number(month), d = number(day);
    if (!y || !m || !d) return std::nullopt;
    const QDate date(*y, *m, *d);
    // QDate rejects days such as 2023-02-30; the year check keeps the output to a four-digit year.
    if (!date.isValid() || *y < 1 || *y > 9999) return std::nullopt;
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace config::grain
