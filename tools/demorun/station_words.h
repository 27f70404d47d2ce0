// zedasim --station FOLDER: the units of a station folder (FOLDER/orva.ini
// with its station/) are present and send today's plausible readings, laid
// out as that depot's wiring asks.
#pragma once

#include <QString>

namespace zedasim {
class HostUnitSim;
}

namespace demorun {

// The folder's settings (FOLDER/orva.ini) are in the platform settings
// already: a tool loads them itself, as the other files it is given
// (tools/cli/tool_settings.h). False with a reason when the folder's
// database cannot be read. `hostPort` (when given)
// receives the host unit's port number from the measuring settings.
bool useStationWords(zedasim::HostUnitSim& sim, const QString& folder, QString* error,
                     int* hostPort = nullptr);

}  // namespace demorun
