// The silo report prints the highest, average and lowest grain temperature
// exactly as the silo display shows them (its Label8, Label9, Label10). The
// display installs a source for them when it is built into the program;
// until then, or while no silo is shown, the texts are empty.
#pragma once

#include <QString>
#include <functional>

namespace reports {

struct SiloLabels {
    QString Label8;   // highest, "##0.0"
    QString Label9;   // average, "##0.0" or "无效"
    QString Label10;  // lowest, "##0.0"
};

using SiloLabelSource = std::function<SiloLabels()>;

// Installs the source (nullptr removes it). Like the window openers, this is
// program-wide registration done once at start-up (and by tests).
void setSiloLabelSource(SiloLabelSource source);
SiloLabels siloLabels();

}  // namespace reports
