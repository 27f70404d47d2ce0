// Shared state, section "Main window and views".
#pragma once

#include <QPixmap>
#include <cstdint>
#include <vector>

namespace core {

struct ViewState {
    std::int16_t MainViewState = 0;
    std::int16_t CurveMode = 4;
    int PickRow = 0, PickCol = 0;
    std::int16_t PickLayer = 0;
    double PickLength = 0, PickWidth = 0;
    std::int16_t PickDepth = 0;
    std::vector<QPixmap> ViewPictures, ViewPicturesDown;  // 0 to 18 once loaded
    std::int16_t SubstituteHighReadings = 0;
    bool AutoMeasure = false;
    std::int16_t AutoStopped = 0;
};

}  // namespace core
