/*
 * Keeps one process-wide SiloLabelSource; siloLabels calls it once set, else returns empty labels.
 */
#include "reports/silo/silo_labels.h"

namespace reports {

namespace {
SiloLabelSource& source() {
    static SiloLabelSource s;
    return s;
}
}  // namespace

void setSiloLabelSource(SiloLabelSource s) {
    source() = std::move(s);
}

SiloLabels siloLabels() {
    return source() ? source()() : SiloLabels{};
}

}  // namespace reports
