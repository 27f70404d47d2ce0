/*
 * Builds the three date boxes and fills their lists with zero-padded numbers, so the month list
 * and every day list hold the same two-digit texts that the windows search with findText and
 * compare.
 */
#include "reports/widgets/date_boxes.h"

#include "core/windows/twips_builders.h"

namespace reports {

DateBoxes makeDateBoxes(QWidget* parent, const int (&lefts)[3], const int (&widths)[3], int top,
                        int height) {
    namespace twips = core::windows::twips;
    const QString units[3] = {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")};
    QComboBox* boxes[3];
    for (int i = 0; i < 3; ++i) {
        boxes[i] = twips::combo(parent, lefts[i], top, widths[i], height);
        boxes[i]->setEditable(true);
        // NoInsert keeps a typed text as edit text only; the list is never extended by typing.
        boxes[i]->setInsertPolicy(QComboBox::NoInsert);
        // Each label sits 30 twips right of its box's right edge.
        twips::label(parent, units[i], lefts[i] + widths[i] + 30, top, 270, height);
    }
    for (int m = 1; m <= 12; ++m) boxes[1]->addItem(twoDigits(m));
    return {boxes[0], boxes[1], boxes[2]};
}

QString twoDigits(int v) {
    // Width 2, base 10, '0' fill: 5 gives "05", 12 gives "12"; a wider value is not cut.
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

void setDayList(QComboBox* box, const std::vector<int>& days) {
    // Cleared first, so the list holds only the given days.
    box->clear();
    for (int d : days) box->addItem(twoDigits(d));
}

}  // namespace reports
