// The texts the report rows hold: readings, air values and stored figures.
#pragma once

#include <QString>
#include <QVariant>

#include "core/stats/layer_figures.h"

namespace reports {

inline const QString kInvalidText = QStringLiteral("无效");
inline const QString kNoFourthLayer = QStringLiteral("无四层");
inline const QString kNotMeasured = QStringLiteral(" ");

// A reading in tenths with one decimal ("25.0", "-0.5"); 32767 is "无效".
QString readingText(int tenths);

// The reading with its layer mark: "*" when it equals the layer's highest,
// otherwise "#" when it equals the lowest. Invalid readings and 0 carry none.
QString markedReadingText(int tenths, const core::LayerFigures& layer);

// One decimal of a number, the half away from zero ("0.0" form).
QString oneDecimal(double v);

// A stored air value: 3276.7 (compared at single precision) is "无效",
// 3276.6 a single blank, anything else one decimal.
QString airValueText(float v);

// A stored grain-record value as text: numbers in their plain form, NULL empty.
QString recordText(const QVariant& v);

}  // namespace reports
