// Shared state and display state of a flat storehouse for the logic tests.
#pragma once

#include <gtest/gtest.h>

#include "core/state/shared_state.h"
#include "display/state/display_state.h"
#include "tests/display/fake_view_host.h"

struct FlatStore : ::testing::Test {
    // The comma expression resets the shared singleton before binding s, so each test starts from
    // fresh shared state; TearDown resets it again.
    core::SharedState& s = (core::resetShared(), core::shared());
    display::DisplayState d;
    FakeViewHost host;

    void TearDown() override { core::resetShared(); }

    // Every reading becomes invalid, so only points set with put() count. mainWindow is pointed at
    // the fake host.
    void grid(int rows, int cols, int layers) {
        s.RowCount = rows;
        s.ColCount = cols;
        s.LayerCount = static_cast<std::uint8_t>(layers);
        s.CurHouseKind = 0;
        s.PointTemps.fill(core::kInvalidReading);
        s.mainWindow = &host;
    }
    // Point index of row r, cable c, layer l, all from 0.
    int at(int r, int c, int l) const { return (r * s.ColCount + c) * s.LayerCount + l; }
    // Writes through at(). In a 2×3×2 grid, put(1, 2, 0, v) sets point (1·3 + 2)·2 + 0 = 10.
    void put(int r, int c, int l, int v) {
        s.PointTemps[static_cast<size_t>(at(r, c, l))] = static_cast<std::int16_t>(v);
    }
    const display::SceneLabel& label(int k) const { return d.scene.labels[static_cast<size_t>(k)]; }
    QString caption(int k) const { return label(k).caption; }
    int visibleLabels() const {
        int n = 0;
        // Adds the visible flag of each label, so the result counts the visible labels.
        for (const auto& l : d.scene.labels) n += l.visible;
        return n;
    }
    int visibleLines() const {
        int n = 0;
        for (const auto& l : d.scene.lines) n += l.visible;
        return n;
    }
};
