// The settings file a tool reads, checked as the station checks its own: a
// file named on the command line must exist, parse and hold valid values,
// and name the station folder where the tool works on a station; the default
// file, when present, must parse too. A file that cannot be used is never
// taken as an empty one: the tool would key a new database, or open a
// station, other than the keeper's.
#pragma once

#include <QString>
#include <optional>

namespace toolcli {

class Arguments;

enum class StationFolder { NotNeeded, Needed };

// Loads the `named` file (given with --settings, or a station folder's
// orva.ini), else the default file, into the platform settings. False after
// one line "tool: cause" on standard error, naming the file (and the key of a
// value it cannot take); the tool then ends with kUsageError. `station`
// applies to a named file.
bool useSettings(const char* tool, const std::optional<QString>& named,
                 StationFolder station = StationFolder::NotNeeded);

// The same with the file of --settings when it is given.
bool useSettings(const char* tool, const Arguments& args,
                 StationFolder station = StationFolder::NotNeeded);

}  // namespace toolcli
