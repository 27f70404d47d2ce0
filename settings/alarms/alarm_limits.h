// The alarm limits of one storehouse: its BaoJinSZ row's four quarter alarm
// temperatures and the allowed number of hot points.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/state/shared_state.h"
#include "settings/tables/settings_rows.h"

namespace settings::alarms {

inline const QString kEmptyEntry = QStringLiteral("您的输入为空");
inline const QString kBadFormat = QStringLiteral("您的输入格式不对");
inline const QString kNotStored = QStringLiteral("报警设置未能保存，数据库未作改动。");

// The four quarters, then the count, as the boxes show them.
using AlarmBoxes = std::array<QString, 5>;

// 缺省: 15, 25, 30, 20, 12.
AlarmBoxes defaultAlarmBoxes();

// Every BaoJinSZ row as a storehouse entry, in table order.
std::vector<HouseEntry> alarmHouses(core::SharedState& s);
// Columns 1 to 5 of the storehouse's row; nothing without a row.
std::optional<AlarmBoxes> alarmLimits(core::SharedState& s, int houseNo);

struct AlarmApply {
    bool stored = false;
    QString message;         // empty: nothing to show
    bool dbFailure = false;  // the message is the database's refusal of the write
};

// 应用: no storehouse chosen (an empty table) stores nothing and says
// nothing; a blank box gives "您的输入为空", a box that is no number
// "您的输入格式不对", a number outside its box's rule (an alarm temperature a
// whole number of −50 to 100 °C, the count a whole number not below 0; a
// fraction is never rounded) names the box and what it takes; then the row
// keeps its values. A write the database refuses: kNotStored, then why.
AlarmApply applyAlarmLimits(core::SharedState& s, std::optional<int> houseNo,
                            const AlarmBoxes& boxes);

}  // namespace settings::alarms
