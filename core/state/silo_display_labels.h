// The silo display's information labels as it shows them, by label number
// (Label1 .. Label24), for the windows that print or analyse what it shows.
// The silo display fills `text` when it loads; while it is not loaded every
// label reads "". A shared-state section, header-only:
//
//     core::shared().section<core::SiloDisplayLabels>().label(8)
#pragma once

#include <QString>
#include <functional>

namespace core {

struct SiloDisplayLabels {
    std::function<QString(int)> text;

    QString label(int index) const { return text ? text(index) : QString(); }
};

}  // namespace core
