// The silo report prints the highest, average and lowest grain temperature
// exactly as the silo display shows them (its Label8, Label9, Label10). The
// silo display fills the source when it loads; until then the texts are
// empty. A shared-state section, header-only, so the display needs no link
// to the reports: core::shared().section<reports::SiloLabelSource>().
#pragma once

#include <QString>
#include <functional>

namespace reports {

struct SiloLabels {
    QString Label8;   // highest, "##0.0"
    QString Label9;   // average, "##0.0" or "无效"
    QString Label10;  // lowest, "##0.0"
};

struct SiloLabelSource {
    std::function<SiloLabels()> source;

    SiloLabels labels() const { return source ? source() : SiloLabels{}; }
};

}  // namespace reports
