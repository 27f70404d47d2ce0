// zedasim --station FOLDER: the units of a station folder (FOLDER/orva.ini
// with its station/) are present and send today's plausible readings, laid
// out as that depot's wiring asks.
#pragma once

#include <QString>

namespace zedasim {
class HostUnitSim;
}

namespace demorun {

// Loads the folder's settings into the platform settings. False with a
// reason when the folder's database cannot be read. `hostPort` (when given)
// receives the host unit's port number from the measuring settings.
bool useStationWords(zedasim::HostUnitSim& sim, const QString& folder, QString* error,
                     int* hostPort = nullptr);

}  // namespace demorun
