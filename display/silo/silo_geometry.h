// Where the silo display draws: the six oval sizes of its cylinder, the
// bottom that follows the layer count, the outline that follows the ring
// count, the ring that marks the shown layer and the two rows of cable
// headings of the all-cables view. All in twips of the drawing area.
#pragma once

#include <array>
#include <optional>

namespace display::silo {

inline constexpr int kOvalSizes = 6;
inline constexpr int kOvals = 3 * kOvalSizes;  // Shape1(0..17)
inline constexpr double kLayerStep = 462.857;  // one layer lower
inline constexpr int kWallTop = 2040;
inline constexpr int kDesignWallBottom = 8640;
inline constexpr int kDesignBottomTop = 6960;  // + 360 × k
inline constexpr int kDesignLine1X = 1080, kDesignLine2X = 7560;

// Oval of size k (0 the widest): left, width, height; its top outline's top
// is 360 × k and never changes.
struct OvalSize {
    int left, width, height;
};
inline constexpr std::array<OvalSize, kOvalSizes> kOvalSize{{{1080, 6495, 3855},
                                                             {1560, 5535, 3135},
                                                             {2040, 4575, 2415},
                                                             {2640, 3375, 1695},
                                                             {3240, 2175, 975},
                                                             {3840, 975, 255}}};
inline constexpr int topOutlineTop(int k) {
    return 360 * k;
}

// Shape1 indexes: k the bottom outline, 6 + k the filled ring of the shown
// layer, 12 + k the top outline.
inline constexpr int bottomOval(int k) {
    return k;
}
inline constexpr int layerRing(int k) {
    return kOvalSizes + k;
}
inline constexpr int topOval(int k) {
    return 2 * kOvalSizes + k;
}

// PlaceSiloBottom: for 3 to 15 layers the walls end at the plane of the
// lowest layer and the bottom ovals lie there; other counts keep the design.
struct SiloBottom {
    double wallBottom;
    std::array<double, kOvalSizes> ovalTops;
};
std::optional<SiloBottom> siloBottom(int layerCount);

// DrawSiloOutline: for 1 to 6 rings the outline of one size (top and bottom),
// the filled rings from that size inwards and the walls' X; other counts show
// no oval and keep the walls where they are.
struct SiloOutline {
    int outlineSize;          // k of the bottom and top outline shown
    int firstRing, lastRing;  // filled rings Shape1(6 + k), k = firstRing..lastRing
    int line1X, line2X;
};
std::optional<SiloOutline> siloOutline(int rings);

// The tops of the filled rings for the shown layer (0 to 15); above 15 the
// rings stay where they are.
std::optional<std::array<double, kOvalSizes>> layerRingTops(int layer);

// The single-layer view: the value label of layer l of a cable at (x, y).
inline constexpr int kValueWidth = 375, kValueHeight = 200;
inline double valueLabelTop(int cableY, int layer) {
    return cableY + layer * kLayerStep;
}

// The all-cables view: the heading of cable c of `cables`, and the value
// label of layer l under it.
inline constexpr int kHeadings = 46;
// Headings stand 600 apart; narrower than that, so neighbours keep a gap.
inline constexpr int kHeadingWidth = 555, kHeadingHeight = 255;
struct HeadingPlace {
    int left, top;
};
HeadingPlace headingPlace(int c, int cables);
HeadingPlace allCablesValuePlace(int c, int layer, int cables);

// The cable markers and the place of a cable without a Coordinate row.
inline constexpr int kMarkerWidth = 275, kMarkerHeight = 200;
inline constexpr int kDesignMarkers = 33;
HeadingPlace defaultCablePlace(int index);

}  // namespace display::silo
