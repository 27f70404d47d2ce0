// Which report the print commands of the main window show for the storehouse
// on screen: the storehouse report by its cable rows, the cable report by its
// layers.
#pragma once

#include "core/windows/window_id.h"

namespace core::mainwin {

inline windows::WindowId storehouseReportFor(int rowCount) {
    switch (rowCount) {
        case 3:
        case 5:
        case 10:
            return windows::WindowId::DataRlen10;
        case 6:
        case 9:
        case 11:
        case 12:
            return windows::WindowId::DataRlen13;
        default:
            return windows::WindowId::DataRlen16;
    }
}

inline windows::WindowId cableReportFor(int layerCount) {
    return layerCount == 3 ? windows::WindowId::DataRC3 : windows::WindowId::DataRC4;
}

}  // namespace core::mainwin
