// Where the silo display draws: bottom by layer count, outline by ring
// count, the shown layer's ring, the all-cables rows.
#include <gtest/gtest.h>

#include "display/silo/silo_geometry.h"

using namespace display::silo;

// Valid layer counts run from 3 to 15. Each extra layer lowers the wall end by 462.857, the first
// oval top sits 1850 above the wall end, and the ovals are 360 apart. For 15 layers that gives
// 2775.714 + 12 × 462.857 = 8329.998.
TEST(SiloGeometry, BottomFollowsTheLayerCountFrom3To15) {
    struct Case {
        int layers;
        double wall, firstOval;
    };
    for (const Case c :
         {Case{3, 2775.714, 925.714}, Case{4, 3238.571, 1388.571}, Case{15, 8329.998, 6479.998}}) {
        SCOPED_TRACE(c.layers);
        const auto b = siloBottom(c.layers);
        ASSERT_TRUE(b);
        EXPECT_NEAR(b->wallBottom, c.wall, 1e-6);
        for (int k = 0; k < kOvalSizes; ++k)
            EXPECT_NEAR(b->ovalTops[size_t(k)], c.firstOval + 360 * k, 1e-6);
    }
    // Counts outside 3 to 15 give an empty optional, not a clamped bottom.
    for (int layers : {-1, 0, 1, 2, 16, 40}) EXPECT_FALSE(siloBottom(layers)) << layers;
}

TEST(SiloGeometry, OutlineByRingCount) {
    struct Case {
        int rings, outline, first, last, x1, x2;
    };
    // One and two rings both draw outline size 4 between x 3220 and 5385. Each further ring lowers
    // the size by one and widens the pair of lines. The first ring equals the outline size, and
    // from two rings up the last ring is 5.
    for (const Case c : {Case{1, 4, 4, 4, 3220, 5385}, Case{2, 4, 4, 5, 3220, 5385},
                         Case{3, 3, 3, 5, 2620, 5985}, Case{4, 2, 2, 5, 2020, 6585},
                         Case{5, 1, 1, 5, 1550, 7065}, Case{6, 0, 0, 5, 1060, 7545}}) {
        SCOPED_TRACE(c.rings);
        const auto o = siloOutline(c.rings);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->outlineSize, c.outline);
        EXPECT_EQ(o->firstRing, c.first);
        EXPECT_EQ(o->lastRing, c.last);
        EXPECT_EQ(o->line1X, c.x1);
        EXPECT_EQ(o->line2X, c.x2);
    }
    // Zero rings and seven rings are both refused.
    EXPECT_FALSE(siloOutline(0));
    EXPECT_FALSE(siloOutline(7));
}

// Ring k of layer n starts at n × 462.857 + 360 × k, so ring 5 of layer 15 adds 1800. Layers
// outside 0 to 15 are refused.
TEST(SiloGeometry, RingOfTheShownLayer) {
    EXPECT_NEAR((*layerRingTops(0))[0], 0, 1e-9);
    EXPECT_NEAR((*layerRingTops(1))[0], 462.857, 1e-9);
    EXPECT_NEAR((*layerRingTops(15))[5], 15 * 462.857 + 1800, 1e-6);
    EXPECT_FALSE(layerRingTops(16));
    EXPECT_FALSE(layerRingTops(-1));
}

TEST(SiloGeometry, AllCablesInOneRowUpTo16ThenTwo) {
    // 16 cables: one row at top 600, labels 500 apart from top + 500.
    EXPECT_EQ(headingPlace(0, 16).left, 500);
    EXPECT_EQ(headingPlace(15, 16).left, 9500);
    EXPECT_EQ(headingPlace(15, 16).top, 600);
    EXPECT_EQ(allCablesValuePlace(15, 0, 16).top, 1100);
    EXPECT_EQ(allCablesValuePlace(15, 2, 16).top, 2100);
    EXPECT_EQ(allCablesValuePlace(15, 0, 16).left, 9500 + 20 + 75);
    // 17 cables: the 17th heads the second row at 500, 5400; its layer-0 label at 600, 5700.
    EXPECT_EQ(headingPlace(0, 17).top, 200);
    EXPECT_EQ(headingPlace(16, 17).left, 500);
    EXPECT_EQ(headingPlace(16, 17).top, 5400);
    EXPECT_EQ(allCablesValuePlace(16, 0, 17).left, 600);
    EXPECT_EQ(allCablesValuePlace(16, 0, 17).top, 5700);
    EXPECT_EQ(allCablesValuePlace(16, 3, 17).top, 5400 + 300 + 900);
}
