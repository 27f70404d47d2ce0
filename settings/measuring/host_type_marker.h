// The host-type marker: an empty file "kvt4.bak" in the station folder. Its
// presence means the host type KVT4-O, its absence Pirm7283. Only the
// measuring settings look at it.
#pragma once

#include <QString>

namespace settings::measuring {

inline const QString kHostTypeMarker = QStringLiteral("kvt4.bak");

bool hostMarkerPresent(const QString& stationFolder);
// Creates the empty marker where nothing bears its name; an existing one is
// left as it is. False when the file cannot be created, or a link or other
// thing than a file bears the name.
bool createHostMarker(const QString& stationFolder);
// Removes the marker when it is there; nothing when it is not.
void removeHostMarker(const QString& stationFolder);

}  // namespace settings::measuring
