// The silo report prints the highest, average and lowest grain temperature
// exactly as the silo display shows them (its Label8, Label9, Label10); they
// come from core::SiloDisplayLabels and are empty while the display is not
// loaded.
#pragma once

#include <QString>

namespace reports {

struct SiloLabels {
    QString Label8;   // highest, "##0.0"
    QString Label9;   // average, "##0.0" or "无效"
    QString Label10;  // lowest, "##0.0"
};

}  // namespace reports
