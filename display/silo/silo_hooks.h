// What the silo display needs of windows that other parts build and that it
// cannot reach through the openers by id: the comparison window's print.
// The part that owns that window fills the hook when it registers.
//
//     core::shared().section<display::silo::SiloHooks>().PrintWC = [] { ... };
#pragma once

#include <QString>
#include <functional>

namespace display::silo {

struct SiloHooks {
    // PrintWC of the comparison window: fills and shows the comparison report
    // of the shown silo from DiffTemps; it needs no difference window.
    std::function<void()> PrintWC;
};

}  // namespace display::silo
