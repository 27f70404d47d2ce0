// The readout below the view area while the pointer moves over a cell of
// the graphic display: where in the storehouse the pointer is (metres along
// the length, width and depth) and the temperature there, interpolated
// across the cell when gradient colours are on.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "core/state/shared_state.h"
#include "display/state/display_state.h"

namespace display {

inline const QString kStoreHouseEmptyText = QStringLiteral("仓房基本信息表为空,请退出,选择库布点!");
inline const QString kNoSuchHouseText = QStringLiteral("无对应的仓名称,请确认仓房基本表是否正确!");

// The texts of wentable(0..3); no temperature means the label keeps its text.
struct ReadoutTexts {
    QString length, width, depth;
    std::optional<QString> temperature;
};

// The pointer at (x, y) twips inside cell label k of a w × h cell. Nothing
// when the cell lies outside the grid or the grid has a zero count.
std::optional<ReadoutTexts> readoutAt(const core::SharedState& s, const DisplayState& d, int k,
                                      double x, double y, double w, double h);

// A length in metres as the readout writes it: the first four characters of
// the number's text and "米" (cut, not rounded).
QString metresText(double v);
QString metresText(float v);

// GetHouseSize: HouseLength, HouseWidth and HouseHeight of storehouse
// `houseNo` from StoreHouse; on an empty table or a missing storehouse it
// says so through `message` and leaves the dimensions as they were. A size
// outside 仓房信息's rule (none, not above 0, above 1000 m) is told through
// `message` too and leaves all three at 0: the readout then shows no position.
void GetHouseSize(std::int16_t houseNo, core::SharedState& s,
                  const std::function<void(const QString&)>& message);

// wdtable_MouseMove's decisions. The dimensions are looked up once per
// shown measurement, so a missing storehouse is reported once, not at every
// move; the readout then uses the last good dimensions.
class HoverReadout {
public:
    enum class Pointer { Default, Custom };
    struct Move {
        Pointer pointer = Pointer::Default;
        std::optional<ReadoutTexts> texts;  // write these (graphic display only)
    };

    Move move(core::SharedState& s, const DisplayState& d, int k, double x, double y, double w,
              double h, const std::function<void(const QString&)>& message);

private:
    bool looked_ = false;
    std::int16_t houseNo_ = 0;
    QString testTime_;
};

}  // namespace display
