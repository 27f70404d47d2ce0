// The frame each kind of window asks X11 window managers for: the boxes of
// its design on its title bar, and no title bar where it has no box at all.
#include <gtest/gtest.h>

#include "platform/frame_hints.h"

namespace {

using platform::FrameDesign;
using platform::MotifHints;
using H = MotifHints;

// Every expected hint sets both flags, so window managers read both the functions and the
// decorations field.
constexpr quint32 kBoth = H::kFunctions | H::kDecorations;

// The four design flags are, in order, close box, minimise, maximise and sizable. Title and menu
// decorations come only with the close box. Minimise alone brings a title without a menu. A
// sizable window without a close box gets the resize function but no handle decoration.
TEST(FrameHints, EachKindOfWindowGetsTheBoxesOfItsDesign) {
    const struct {
        const char* kind;
        FrameDesign design;
        MotifHints hints;
    } cases[] = {
        {"measurement window, chooser, picker, rename, date: no box, fixed",
         {false, false, false, false},
         {kBoth, H::kFuncMove, H::kDecorBorder}},
        {"comparison result: no box, sizable (a handle would bring the title bar back)",
         {false, false, false, true},
         {kBoth, H::kFuncMove | H::kFuncResize, H::kDecorBorder}},
        {"settings, alarm limits, high points: close box only, fixed",
         {true, false, false, false},
         {kBoth, H::kFuncMove | H::kFuncClose, H::kDecorBorder | H::kDecorTitle | H::kDecorMenu}},
        {"alarm analysis, curves: close box only, sizable",
         {true, false, false, true},
         {kBoth, H::kFuncMove | H::kFuncResize | H::kFuncClose,
          H::kDecorBorder | H::kDecorResizeHandle | H::kDecorTitle | H::kDecorMenu}},
        {"main window: close box and minimise",
         {true, true, false, true},
         {kBoth, H::kFuncMove | H::kFuncResize | H::kFuncClose | H::kFuncMinimise,
          H::kDecorBorder | H::kDecorResizeHandle | H::kDecorTitle | H::kDecorMenu |
              H::kDecorMinimise}},
        {"diagnosis: every box",
         {true, true, true, true},
         {kBoth,
          H::kFuncMove | H::kFuncResize | H::kFuncClose | H::kFuncMinimise | H::kFuncMaximise,
          H::kDecorBorder | H::kDecorResizeHandle | H::kDecorTitle | H::kDecorMenu |
              H::kDecorMinimise | H::kDecorMaximise}},
        {"minimise without a close box keeps its title bar",
         {false, true, false, false},
         {kBoth, H::kFuncMove | H::kFuncMinimise,
          H::kDecorBorder | H::kDecorTitle | H::kDecorMinimise}},
    };
    // Each field is checked on its own, so a failure shows which of the three words is off for
    // which kind of window.
    for (const auto& c : cases) {
        const MotifHints h = platform::motifHints(c.design);
        EXPECT_EQ(h.flags, c.hints.flags) << c.kind;
        EXPECT_EQ(h.functions, c.hints.functions) << c.kind;
        EXPECT_EQ(h.decorations, c.hints.decorations) << c.kind;
    }
}

// The values are the ones window managers read (Motif's MWM_* constants).
TEST(FrameHints, TheFieldsCarryMotifsValues) {
    // With every box, the decorations and functions are the sums of the individual Motif bits,
    // 0x7E and 0x3E, and never the single "all" bit. A window with no box keeps only the border,
    // 0x2.
    EXPECT_EQ(platform::motifHints({true, true, true, true}).decorations, 0x7Eu);
    EXPECT_EQ(platform::motifHints({true, true, true, true}).functions, 0x3Eu);
    EXPECT_EQ(platform::motifHints({false, false, false, false}).decorations, 0x2u);
}

}  // namespace
