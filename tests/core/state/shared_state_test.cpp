// A subsystem's own section of the shared state: one per type, made on first
// use, dropped with the rest.
#include <gtest/gtest.h>

#include <QString>

#include "core/state/shared_state.h"

namespace {

struct DisplaySection {
    int shownLayer = 3;
    QString caption = QStringLiteral("横切面");
};
struct CurveSection {
    int shownLayer = 7;
};

TEST(SharedStateSections, OnePerTypeMadeOnFirstUseAndDroppedByReset) {
    core::resetShared();
    auto& d = core::shared().section<DisplaySection>();
    EXPECT_EQ(d.shownLayer, 3);
    d.shownLayer = 5;
    // The same object on every use; another type has its own.
    EXPECT_EQ(&core::shared().section<DisplaySection>(), &d);
    EXPECT_EQ(core::shared().section<DisplaySection>().shownLayer, 5);
    EXPECT_EQ(core::shared().section<CurveSection>().shownLayer, 7);
    // The named sections are untouched by a subsystem's own.
    core::shared().CurHouseNo = 4;
    EXPECT_EQ(core::shared().section<DisplaySection>().shownLayer, 5);

    core::resetShared();
    EXPECT_EQ(core::shared().section<DisplaySection>().shownLayer, 3);
    EXPECT_EQ(core::shared().CurHouseNo, 0);
}

}  // namespace
