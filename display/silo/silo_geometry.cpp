/*
 * Turns counts of layers, rings and cables into twip positions for the silo drawing. Each function
 * is pure. The range-checked ones return nothing outside the counts they handle, and callers then
 * keep the positions already drawn.
 */
#include "display/silo/silo_geometry.h"

namespace display::silo {

// Example with 4 layers: the lowest plane is 3 × 462.857 ≈ 1388.6, the walls end near 3238.6 and
// the smallest bottom oval (k = 5) sits near 3188.6.
std::optional<SiloBottom> siloBottom(int layerCount) {
    if (layerCount < 3 || layerCount > 15) return std::nullopt;
    SiloBottom b;
    const double plane = (layerCount - 1) * kLayerStep;
    b.wallBottom = plane + 1850;
    for (int k = 0; k < kOvalSizes; ++k) b.ovalTops[static_cast<size_t>(k)] = plane + 360 * k;
    return b;
}

std::optional<SiloOutline> siloOutline(int rings) {
    switch (rings) {
        case 1:
            // Ring counts 1 and 2 share the same outline size and wall X. Only the last filled
            // ring differs, 4 against 5.
            return SiloOutline{4, 4, 4, 3220, 5385};  // 1 and 2 share the size-4 outline
        case 2:
            return SiloOutline{4, 4, 5, 3220, 5385};
        case 3:
            return SiloOutline{3, 3, 5, 2620, 5985};
        case 4:
            return SiloOutline{2, 2, 5, 2020, 6585};
        case 5:
            return SiloOutline{1, 1, 5, 1550, 7065};
        case 6:
            return SiloOutline{0, 0, 5, 1060, 7545};
        default:
            return std::nullopt;
    }
}

// For layer 2 the widest ring's top is 925.7 and the smallest's is 2725.7, since each size adds
// 360.
std::optional<std::array<double, kOvalSizes>> layerRingTops(int layer) {
    if (layer < 0 || layer > 15) return std::nullopt;
    std::array<double, kOvalSizes> tops{};
    for (int k = 0; k < kOvalSizes; ++k)
        tops[static_cast<size_t>(k)] = layer * kLayerStep + 360 * k;
    return tops;
}

// Above 16 cables the headings take two rows. Cables 0 to 15 sit at top 200. From cable 16 the row
// is top 5400 and restarts at 600 × 16 − 9100 = 500.
HeadingPlace headingPlace(int c, int cables) {
    if (cables > 16)
        return c < 16 ? HeadingPlace{500 + 600 * c, 200} : HeadingPlace{600 * c - 9100, 5400};
    return {500 + 600 * c, 600};
}

HeadingPlace allCablesValuePlace(int c, int layer, int cables) {
    const HeadingPlace h = headingPlace(c, cables);
    // For 10 cables, cable 2 at layer 1 lands at left 500 + 1200 + 20 + 10 = 1730 and top 600 +
    // 500 + 500 = 1600.
    const int top = cables > 16 ? h.top + 300 + 300 * layer : h.top + 500 + 500 * layer;
    return {h.left + 20 + 5 * c, top};
}

HeadingPlace defaultCablePlace(int index) {
    return {500, 500 + 200 * index};
}

}  // namespace display::silo
