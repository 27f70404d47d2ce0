// The station folder: where the database, pictures, marker files and the
// protocol trace live (the program folder of the original station).
#pragma once

#include <QString>

namespace platform {

// Absolute path of the station folder, from the settings.
QString stationFolder();

// Path of `name` in the station folder. When a file of that name exists in
// another letter case (the station spells some names two ways), that file is
// returned; otherwise the path as spelled.
QString stationFile(const QString& name);

// The same lookup in any folder.
QString findFileNoCase(const QString& folder, const QString& name);

}  // namespace platform
