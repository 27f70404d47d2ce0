// One column of a table the station's windows store: where it lies, the
// window and box that store it, the rule of that box and whether a missing
// value is taken (only in a column the station itself leaves empty, whose
// window stands in a default of its own for it). A value outside the rule
// is told the same way wherever it is met, naming the window and box the
// keeper knows and the table and column of the database.
#pragma once

#include <QString>
#include <QVariant>

#include "core/values/value_rule.h"

namespace core::values {

struct ColumnRule {
    const char* table;
    const char* column;
    int position;
    const char* window;  // nullptr: no window stores the column
    const char* box;     // its label there; a name for it where no window shows it
    ValueRule rule = ValueRule::any();
    bool missingTaken = false;

    QString boxLabel() const { return QString::fromUtf8(box); }
    bool fits(const QVariant& stored) const { return storedFits(rule, stored, missingTaken); }
    BoxReading read(const QString& typed) const { return readBox(rule, typed); }
    // The window's refusal of its box: "等待时间必须是4到50的整数".
    QString boxRefusal(const QString& typed = {}) const {
        return values::boxRefusal(boxLabel(), rule, typed);
    }

    // Where a value of the column sits, of `owner` (a storehouse, a unit;
    // nothing for a table of one row) and, from 1, in row `row` (0: no row
    // named): "仓房布点中仓房“1号仓”的“长/圈数”（表BuildInfor的BudianLong列）",
    // "检测设置中的“分机类型”（表CanShuA第1行UnitType列）". A column no window
    // stores names its box after the owner; one without a box, its cell alone.
    QString place(const QString& owner = {}, int row = 0) const;
    // A stored value outside the rule, told at its place: "…的值“0”不是1到512
    // 的整数", "…没有值，应是1到512的整数".
    QString refusal(const QVariant& stored, const QString& owner = {}, int row = 0) const;
    // The same in a few words, for a list: "分机类型“16”不是512、256或255".
    QString cause(const QVariant& stored) const;
};

// The storehouse a reader's refusal names, or a part of it: "仓房“1号仓”",
// "仓房“1号仓”第2号分线器".
QString houseOwner(const QString& house, const QString& part = {});

}  // namespace core::values
