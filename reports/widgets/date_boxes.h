// The year, month and day boxes of the report windows' date choice: three
// editable drop-down lists, each with its label ("年", "月", "日") behind it,
// the month list "01" to "12" filled in.
#pragma once

#include <QComboBox>
#include <QString>
#include <vector>

namespace reports {

struct DateBoxes {
    QComboBox *year, *month, *day;
};

// Boxes at `lefts` with `widths`, all at `top` and `height` twips.
DateBoxes makeDateBoxes(QWidget* parent, const int (&lefts)[3], const int (&widths)[3], int top,
                        int height);

QString twoDigits(int v);  // "05"

// The list becomes the days as two digits, in the given order.
void setDayList(QComboBox* box, const std::vector<int>& days);

}  // namespace reports
