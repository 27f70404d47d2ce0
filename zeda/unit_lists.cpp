/*
 * Reads FenJiNo text into unit lists and combines them: parseUnitList and leadingWholeNumber read
 * the text, while unionUnits, diffUnits and countUnits work on parsed lists. Empty results of the
 * set operations come back as [0] from emptyUnits, which countUnits then skips.
 */
#include "zeda/unit_lists.h"

#include <algorithm>
#include <cmath>

#include <QStringList>

#include "common/common.h"

namespace zeda {

std::optional<UnitList> parseUnitList(const QString& text, QString* error) {
    // Every piece between commas must be a number: an empty text, a trailing
    // comma or two commas in a row are errors, as the host's lists never hold them.
    UnitList units;
    const QStringList pieces = text.split(QLatin1Char(','));
    for (const QString& piece : pieces) {
        bool ok = false;
        const double v = piece.trimmed().toDouble(&ok);
        // -1 marks a failed read so the range test refuses it; a fraction rounds half to even, so
        // 2.5 gives 2 and 255.5 gives 256, which is refused.
        const double r = ok ? common::roundHalfEven(v) : -1;
        if (!ok || !std::isfinite(v) || r < 0 || r > 255) {
            if (error) *error = QString("not a unit number: \"%1\" in \"%2\"").arg(piece, text);
            return std::nullopt;
        }
        units.push_back(static_cast<std::uint8_t>(r));
    }
    return units;
}

std::optional<long long> leadingWholeNumber(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    long long value = 0;
    int digits = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i, ++digits) {
        // Digits after value reaches 10^9 no longer add to it, so a long run of digits cannot
        // overflow and value stays below 10^10.
        if (value < 1000000000LL) value = value * 10 + (text[i].unicode() - '0');
    }
    // A fraction behind the digits is cut off, not rounded.
    if (digits == 0) return std::nullopt;
    return negative ? -value : value;
}

UnitList unionUnits(const UnitList& a, const UnitList& b) {
    UnitList r;
    // Walking 1..32 instead of the inputs gives ascending, distinct units and drops 0 and anything
    // above 32.
    for (int u = 1; u <= 32; ++u) {
        const bool in = std::find(a.begin(), a.end(), u) != a.end() ||
                        std::find(b.begin(), b.end(), u) != b.end();
        if (in) r.push_back(static_cast<std::uint8_t>(u));
    }
    return r.empty() ? emptyUnits() : r;
}

UnitList diffUnits(const UnitList& a, const UnitList& b) {
    UnitList r;
    // Duplicates in a stay, each tested alone: [3,3,5] minus [5] gives [3,3].
    for (std::uint8_t x : a)
        if (std::find(b.begin(), b.end(), x) == b.end()) r.push_back(x);
    return r.empty() ? emptyUnits() : r;
}

int countUnits(const UnitList& a) {
    return static_cast<int>(
        std::count_if(a.begin(), a.end(), [](std::uint8_t u) { return u != 0; }));
}

}  // namespace zeda
