/*
 * Loads a named settings file, or takes the problem the default file already has. Any failure is
 * told in one line under the tool's name.
 */
#include "tools/cli/tool_settings.h"

#include "platform/settings.h"
#include "tools/cli/tool_args.h"

namespace toolcli {

bool useSettings(const char* tool, const std::optional<QString>& named, StationFolder station) {
    auto& settings = platform::Settings::instance();
    QString why;
    if (named)
        settings.loadNamed(*named, &why, station == StationFolder::Needed);
    else
        why = settings.problem();
    if (why.isEmpty()) return true;
    tell(tool, why);
    return false;
}

bool useSettings(const char* tool, const Arguments& args, StationFolder station) {
    return useSettings(
        tool, args.isSet("settings") ? std::optional(args.value("settings")) : std::nullopt,
        station);
}

}  // namespace toolcli
