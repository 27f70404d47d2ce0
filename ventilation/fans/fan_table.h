// The fan table TFCon: eight rows a storehouse, one per fan. Every access goes
// by column position. The storehouse editor creates and deletes the rows; the
// ventilation windows only change existing ones, saving each row at once.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/state/shared_state.h"
#include "platform/db/recordset.h"

namespace ventilation {

namespace tfcon {
constexpr int kHouseNo = 0;
constexpr int kFanNo = 1;        // TFJNo, 1 to 8
constexpr int kPurpose = 2;      // 1 降温, 2 降水, 3 调质
constexpr int kFanOn = 3;        // 0 关, 1 开
constexpr int kManualMode = 4;   // 0 自动, 1 手动
constexpr int kNaturalVent = 5;  // 0 机械通风, 1 自然通风
constexpr int kStartDelay = 7;   // seconds
constexpr int kFans = 8;
// The order both windows put the shared recordset in before they walk it.
inline const QString kSort = QStringLiteral("HouseNo,TFJNo");
}  // namespace tfcon

// One choice per fan (index fan − 1) as a pair of option buttons holds it:
// nothing chosen, 关 (false) or 开 (true).
using SwitchChoice = std::array<std::optional<bool>, tfcon::kFans>;

// No recordset, a closed one or one without rows.
bool fanTableEmpty(const core::RecordsetPtr& rs);

// Puts the rows in storehouse and fan order.
void sortFanTable(db::Recordset& rs);

// The storehouse numbers present, each once, in the order the rows come.
std::vector<std::int16_t> fanTableHouses(db::Recordset& rs);

// Sets column 4 of every row of `houseNo` (of every row when nullopt) and
// saves the rows whose value changes.
void setManualMode(db::Recordset& rs, std::optional<std::int16_t> houseNo, int mode);

// The first row of the storehouse in the present order; false when it has
// none (the cursor is then at EOF).
bool moveToFirstRowOf(db::Recordset& rs, std::int16_t houseNo);

// The switches of the storehouse's fans 1, 2, 3 ... as the rows come, up to
// the first fan out of sequence; the fans behind that gap stay unchosen.
SwitchChoice readSwitchesInSequence(db::Recordset& rs, std::int16_t houseNo);
// Writes the chosen switches the same way (up to the first gap); an unchosen
// fan keeps its column 3.
void writeSwitchesInSequence(db::Recordset& rs, std::int16_t houseNo, const SwitchChoice& c);

// Column 3 of each row of the storehouse := the switch of its fan number, for
// the first eight such rows. A row whose fan number is not 1 to 8 has no
// switch and is left alone.
void writeFanSwitches(db::Recordset& rs, std::int16_t houseNo, const core::FanSwitches& sw);

// A whole number field, nullopt for NULL or text that is none.
std::optional<long long> wholeField(const db::Recordset& rs, int column);

}  // namespace ventilation
