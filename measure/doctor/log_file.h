// The diagnosis log saved under the name the keeper chose: GBK text with
// CR LF line ends, written whole beside the file and put in its place only
// once it is complete on disk, so a failure leaves an earlier file of that
// name as it was and nothing cut under the name. A name that is one of the
// station's own files (its database, …) is refused, nothing written, and so
// is a pipe or a device: only a regular file takes the log.
#pragma once

#include <QString>
#include <functional>

#include "core/files/station_files.h"

namespace measure::doctor {

// The log's text as the window shows it ('\n' line ends). "" when saved;
// else what the keeper is told: the cause in Chinese and the file.
// `meanwhile` runs once the new file is complete, before the last check of
// the name (where the tests put a station file there).
QString saveLog(const QString& path, const QString& text, const core::files::StationPlaces& station,
                const std::function<void()>& meanwhile = {});

}  // namespace measure::doctor
