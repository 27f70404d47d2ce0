/*
 * Checks core::chooseSection and core::fixedSectionRefusal. chooseSection maps a button index, the
 * stored cursor and the section count to the section shown and the next cursor.
 * fixedSectionRefusal refuses a fixed section that lies outside the grid. The stepping codes 12 to
 * 17 move and wrap, while the fixed codes show their own section and keep the cursor.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/stats/section_choice.h"

using core::chooseSection;

namespace {

// Presses `index` repeatedly from `cursor` and lists the sections shown.
std::vector<int> steps(int index, int cursor, int count, int presses) {
    std::vector<int> shown;
    for (int i = 0; i < presses; ++i) {
        // Each press starts from the cursor the previous press returned, so the list is what
        // successive presses show.
        const auto c = core::chooseSection(index, cursor, count);
        shown.push_back(c.section);
        cursor = c.cursor;
    }
    return shown;
}

TEST(SectionChoice, SteppingButtonsWalkAndWrapTheGrid) {
    struct Case {
        const char* what;
        int index, cursor, count, presses;
        std::vector<int> shown;
    };
    // Code 16 shows the cursor's section and then advances, while 15 steps back first, so from 0
    // it wraps to the last. A cursor past the count acts as the count: code 14 wraps it to 0, and
    // code 17 steps it to count − 1.
    const Case cases[] = {
        {"横切面向下 from the start, 4 layers", 16, 0, 4, 5, {0, 1, 2, 3, 0}},
        {"横切面向上 from the start shows the last layer first", 15, 0, 4, 2, {3, 2}},
        {"纵切面向后, 3 cables", 13, 0, 3, 4, {0, 1, 2, 0}},
        {"纵切面向前, 3 cables", 12, 0, 3, 4, {2, 1, 0, 2}},
        {"侧面向右 from the start shows the last row", 17, 0, 6, 1, {5}},
        {"侧面向左 with the cursor of a 10-row store, now 5 rows", 14, 8, 5, 2, {0, 1}},
        {"侧面向右 with a cursor above the count stays in the grid", 17, 8, 5, 2, {4, 3}},
        {"横切面向上 with a cursor at the count", 15, 4, 4, 1, {3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(steps(c.index, c.cursor, c.count, c.presses), c.shown) << c.what;
}

TEST(SectionChoice, ChangingDirectionShowsTheSameSectionAgain) {
    // Down from 0 shows layer 0 and leaves cursor 1. Up from cursor 1 steps back before showing,
    // so it shows layer 0 again.
    auto down = core::chooseSection(16, 0, 4);  // layer 0, cursor 1
    auto up = core::chooseSection(15, down.cursor, 4);
    EXPECT_EQ(down.section, up.section);
    auto fwd = core::chooseSection(13, 2, 5);
    EXPECT_EQ(core::chooseSection(12, fwd.cursor, 5).section, fwd.section);
}

TEST(SectionChoice, FixedButtonsKeepTheCursorAndOthersShowTheFirst) {
    // Index 5 shows section 2 and keeps cursor 3, index 10 also shows section 2, and index 1 shows
    // section 0.
    EXPECT_EQ(core::chooseSection(5, 3, 4).section, 2);
    EXPECT_EQ(core::chooseSection(5, 3, 4).cursor, 3);
    EXPECT_EQ(core::chooseSection(10, 1, 4).section, 2);
    EXPECT_EQ(core::chooseSection(1, 3, 4).section, 0);
}

TEST(SectionChoice, FixedSectionsOutsideTheGridAreRefused) {
    struct Case {
        int index, layers, cols;
        QString refusal;
    };
    // Indices 4 to 6 ask for layers 2 to 4 and are refused when there are too few layers; indices
    // 9 to 11 do the same for cables. An empty refusal means the section is accepted, as for the
    // stepping codes 16 and 13 here even on a 1 × 1 grid.
    const Case cases[] = {
        {6, 3, 5, QStringLiteral("横层无四层!")},
        {6, 2, 5, QStringLiteral("横层无四层!")},
        {5, 2, 5, QStringLiteral("横层无三层!")},
        {4, 1, 5, QStringLiteral("横层无二层!")},
        {6, 4, 1, QString()},
        {3, 1, 1, QString()},
        {11, 4, 3, QStringLiteral("竖层无四层!")},
        {10, 4, 2, QStringLiteral("竖层无三层!")},
        {9, 4, 1, QStringLiteral("竖层无二层!")},
        {9, 1, 2, QString()},
        {16, 1, 1, QString()},
        {13, 1, 1, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::fixedSectionRefusal(c.index, c.layers, c.cols), c.refusal)
            << c.index << " " << c.layers << "x" << c.cols;
}

}  // namespace
