/*
 * Applies the plan buttons' selection rules to the plain button vector: a click recolours every
 * placed button that shares the clicked one's unit, the bulk commands set colours in one pass, and
 * each loop stops at both count and the vector's size.
 */
#include "measure/plan/plan_buttons.h"

#include <QStringList>

namespace measure {

QString planTag(int unit, const QString& name) {
    // Unit 7 gives "07" and unit 12 gives "12"; only the last two digits are kept.
    return QString::number(unit / 10 % 10) + QString::number(unit % 10) + QStringLiteral("fj") +
           name;
}

void selectionClick(PlanButtons& b, int count, int k, int ventCommand) {
    if (k < 1 || k > count || k >= static_cast<int>(b.size())) return;
    const QString t = tagUnit(b[k].tag);
    auto each = [&](auto f) {
        for (int i = 1; i <= count && i < static_cast<int>(b.size()); ++i) f(b[i]);
    };
    const QColor c = b[k].colour;
    if (c == plan::kYellow) {
        // With ventCommand −1 every other unit's buttons turn yellow first, so only the clicked
        // unit stays selected.
        if (ventCommand == -1)
            each([&](PlanButton& x) {
                if (tagUnit(x.tag) != t) x.colour = plan::kYellow;
            });
        each([&](PlanButton& x) {
            if (tagUnit(x.tag) == t) x.colour = plan::kGreen;
        });
    } else if ((c == plan::kRed || c == plan::kGreen) && ventCommand == 0) {
        // A red or green button is deselected only when ventCommand is 0.
        each([&](PlanButton& x) {
            if (tagUnit(x.tag) == t) x.colour = plan::kYellow;
        });
    }
}

void selectAll(PlanButtons& b, int count) {
    for (int i = 0; i <= count && i < static_cast<int>(b.size()); ++i) b[i].colour = plan::kGreen;
}

void clearSelection(PlanButtons& b, int count) {
    for (int i = 1; i <= count && i < static_cast<int>(b.size()); ++i) {
        b[i].colour = plan::kYellow;
        b[i].enabled = true;
    }
}

QString RunUnits::list() const {
    QStringList parts;
    for (int u : units) parts << QString::number(u);
    return parts.join(QLatin1Char(','));
}

}  // namespace measure
