/*
 * Formats tenths readings, air values and stored fields as report cell text, with the invalid
 * marker where a value is invalid.
 */
#include "reports/rows/value_text.h"

#include <cmath>

#include "core/stats/layer_statistics.h"
#include "print/engine/row_tree.h"

namespace reports {

QString readingText(int tenths) {
    return tenths == core::kInvalidReading ? kInvalidText : core::formatTenths(tenths);
}

QString markedReadingText(int tenths, const core::LayerFigures& layer) {
    QString t = readingText(tenths);
    if (!core::isValidReading(tenths)) return t;
    // A reading equal to both highest and lowest, as in a layer with one valid value, gets '*'
    // only.
    if (tenths == layer.highest)
        t += QLatin1Char('*');
    else if (tenths == layer.lowest)
        t += QLatin1Char('#');
    return t;
}

QString oneDecimal(double v) {
    const double tenths = std::round(v * 10.0);  // halves away from zero
    return core::formatTenths(static_cast<int>(tenths));
}

QString airValueText(float v) {
    // These two exact values print as markers, not numbers.
    if (v == 3276.7f) return kInvalidText;
    if (v == 3276.6f) return kNotMeasured;
    // The value's own short text first, so 25.35 stays 25.35 and rounds up.
    return oneDecimal(QString::number(v, 'g', 7).toDouble());
}

QString recordText(const QVariant& v) {
    return print::plainText(v);
}

}  // namespace reports
