// What the storehouse layout editor's boxes hold, and the check that turns
// them into the values a save writes. The check refuses, naming the box, any
// text the tables could not hold or the measurement could not decode; it
// runs before anything is written.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/values/storehouse_values.h"

namespace config {

inline const QString kEmptyBoxMessage = QStringLiteral("您的输入为空,请认真核对!");
inline const QString kEmptyBoxTitle = QStringLiteral("注意");
inline const QString kCorrectionMessage = QStringLiteral("温度修正值必须大于0小于21");
inline const QString kNameInUseMessage = QStringLiteral("已有同名仓房请更改仓房名称");
inline const QString kNeiWSMessage = QStringLiteral("内温湿位置只能是1到4的整数");
// 0 stands for "the outside sensor is not on this storehouse".
inline const QString kWaiWSMessage = QStringLiteral("外温湿位置必须是0到4的整数");

// The editor's boxes as typed.
struct StorehouseBoxes {
    // kszT(0..5): name, extension unit, splitter count, length/rings,
    // width/cables, height/layers.
    std::array<QString, 6> kszT;
    // budianc(0..5): BuildInfor columns 10 to 15 carried through; column 10
    // is replaced by the kind list's index.
    std::array<QString, 6> budianc{"0", "0", "0", "0", "0", "0"};
    QString waiWS = QStringLiteral("0");
    QString neiWS = QStringLiteral("1");
    QString correction = QStringLiteral("0");  // Text1
    bool correctOn = false;                    // Check1 ticked or greyed
    int kindIndex = 0;                         // 0 flat, 1 silo, 2 other
    std::array<bool, 3> splitterKindTicks{};   // FxqGG0..2
};

// The values of one storehouse, checked.
struct StorehouseInput {
    QString name;
    int unit = 1;
    int splitters = 0;
    int length = 1, width = 1, height = 1;
    std::array<QString, 5> spares{"0", "0", "0", "0", "0"};  // columns 11 to 15
    int splitterKind = 0;                                    // column 8
    int kind = 0;                                            // column 10
    int waiWS = 0, neiWS = 1;
    bool correctOn = false;
    double correction = 0;

    // Points of the grid: a flat storehouse rows × cables × layers, any
    // other kind cables × layers (its length box holds the rings).
    int points() const { return (kind == 0 ? length : 1) * width * height; }
};

struct InputCheck {
    std::optional<StorehouseInput> input;
    QString message;  // why not, for the keeper
    QString title;    // of the message box; empty: the application's
    int box = -1;     // kszT index of the refused box, -1 for others
    // BuildInfor column of the refused value; -1 for the grid's point count,
    // which no one column holds.
    int column = -1;
};

// 1, 2 or 3 when exactly that box alone is ticked, else 0.
int splitterKindOf(const std::array<bool, 3>& ticks);

// A whole number as typed (blanks around it allowed); nothing otherwise.
std::optional<int> wholeNumber(const QString& text);

InputCheck checkStorehouseBoxes(const StorehouseBoxes& b);

// The checks the editor makes as a box changes, showing a stored row
// included: the outside position (外温/湿) is a whole number 0 to 4, the
// in-store one (仓温/湿) 1 to 4, a correction (a number, text counting as 0)
// from 0 to 20. A box the keeper has emptied to type anew is not judged
// while it is empty: the save refuses it if it stays so.
bool isOutsidePosition(const QString& text);
bool isInsidePosition(const QString& text);
bool isCorrectionInRange(const QString& text);

// What those checks say of `b`, in the order the editor fills the boxes
// (outside, in-store, correction); empty when it shows without a word.
QStringList boxChangeRefusals(const StorehouseBoxes& b);

}  // namespace config
