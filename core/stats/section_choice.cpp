/*
 * Maps a view-button index to the section it shows and the cursor it leaves, with one rule for
 * layer, slice and side buttons, and names the fixed buttons whose section lies outside the grid.
 * isNext and isPrevious group the stepping buttons of all three families.
 */
#include "core/stats/section_choice.h"

#include <algorithm>

namespace core {

namespace {

bool isNext(int i) {
    return i == 16 || i == 13 || i == 14;
}
bool isPrevious(int i) {
    return i == 15 || i == 12 || i == 17;
}

}  // namespace

Family familyOf(int viewIndex) {
    if ((viewIndex >= 3 && viewIndex <= 7) || viewIndex == 15 || viewIndex == 16)
        return Family::Layer;
    if (viewIndex >= 8 && viewIndex <= 13) return Family::Slice;
    if (viewIndex == 14 || viewIndex == 17) return Family::Side;
    return Family::None;
}

SectionChoice chooseSection(int viewIndex, int cursor, int count) {
    if (viewIndex >= 3 && viewIndex <= 6) return {viewIndex - 3, cursor};
    if (viewIndex >= 8 && viewIndex <= 11) return {viewIndex - 8, cursor};
    if (isNext(viewIndex)) {
        // A cursor of 3 with 3 layers wraps round to section 0 and leaves the cursor at 1.
        const int section = (cursor >= count || cursor < 0) ? 0 : cursor;
        return {section, section + 1};
    }
    if (isPrevious(viewIndex)) {
        // A cursor of 0 with a count of 3 starts from 3 and shows section 2; with a count of 0,
        // max still gives section 0.
        const int from = cursor > 0 ? std::min(cursor, count) : count;
        const int section = std::max(from - 1, 0);
        return {section, section};
    }
    return {0, cursor};
}

QString fixedSectionRefusal(int viewIndex, int layerCount, int colCount) {
    static const QString kOrdinal[] = {QStringLiteral("一"), QStringLiteral("二"),
                                       QStringLiteral("三"), QStringLiteral("四")};
    // The first fixed buttons (3 and 8) are never refused; index 5 with 2 layers gives "横层无三层!".
    if (viewIndex >= 4 && viewIndex <= 6 && viewIndex - 3 >= layerCount)
        return QStringLiteral("横层无%1层!").arg(kOrdinal[viewIndex - 3]);
    if (viewIndex >= 9 && viewIndex <= 11 && viewIndex - 8 >= colCount)
        return QStringLiteral("竖层无%1层!").arg(kOrdinal[viewIndex - 8]);
    return {};
}

}  // namespace core
