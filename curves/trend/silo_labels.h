// What the trend analysis reads of the silo display: the captions of its
// value labels as the display shows them. The silo display fills `source`
// when it is loaded; without it the silo's fields stay empty.
#pragma once

#include <QString>
#include <functional>

namespace curves {

struct SiloLabels {
    QString Label4, Label2, Label5, Label3,
        Label24;  // in, out temperature; in, out humidity; moisture
};

// A shared-state section: core::shared().section<curves::SiloLabelSource>().
struct SiloLabelSource {
    std::function<SiloLabels()> source;
};

}  // namespace curves
