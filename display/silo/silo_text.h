// How a value label of the silo display reads and looks, and how the
// keeper's answer to the reading edit is read.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

#include "core/state/shared_state.h"

namespace display::silo {

inline const QString kNoneText = QStringLiteral("无");
inline const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kYellow(255, 255, 0), kWhite(255, 255, 255);

// The colour thresholds of the settings row (whole degrees), read live.
struct Thresholds {
    int high = 0;  // CanShuA.HighPoint
    int low = 0;   // CanShuA.LowPoint
};
// Nothing when there is no settings row: the labels then stay green.
std::optional<Thresholds> readThresholds(core::SharedState& s);

// A reading as every view of the measurement shows it: "无" for 1000 tenths
// and more (keeping the background), else "##0.0" on red above the high
// threshold, green below the low one, yellow between.
struct LabelLook {
    QString caption;
    std::optional<QColor> back;  // nothing: the background stays
};
LabelLook layerLook(std::int16_t tenths, const std::optional<Thresholds>& t);

// A difference of the comparison view: "无" only for 32767, the mark of a
// point invalid in either measurement.
QString differenceCaption(std::int16_t tenths);

// The reading edit's input box.
inline const QString kEditPrompt = QStringLiteral("请输入修改后的温度");
// What a refused write of the edit or of a dropped cable marker did not do.
inline const QString kEditNotStored = QStringLiteral("修改的温度未能保存，数据库未作改动。");
inline const QString kMarkerNotStored = QStringLiteral("电缆位置未能保存，数据库未作改动。");
QString editTitle(int index);
QString editDefault(std::int16_t tenths);

// The keeper's answer: the number at its start, blanks ignored, at single
// precision; nothing when it does not start with a number.
std::optional<float> answerNumber(const QString& answer);

// The answer as tenths when it lies strictly between -100 and 100
// (core::values::testdata::kEditBound, which a month restore takes too;
// halves to the even neighbour); nothing otherwise.
std::optional<std::int16_t> answerTenths(float v);

}  // namespace display::silo
