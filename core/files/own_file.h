// Writing a file the station names itself (a month backup, the
// configuration copy, the trace, PHON.DAT, …) through the station's one
// writer: the name taken once as the station's own (platform::OwnName: a
// link there replaced or left, never written through), judged against the
// station's files when taken and again just before the rename
// (station_files.h), the bytes written whole (platform::writeWholeFile).
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "core/files/station_files.h"
#include "platform/whole_file.h"

namespace core::files {

// True when `bytes` now lie under `path`; else false with `failure` set:
// `refused` with a whole message in the keeper's words (a station file,
// naming it and `what` was to be written; what `ready` said), else the
// writer's cause. `ready`, when given, runs once the name is taken and
// found fit, before anything is written: "" to go on, else why not.
bool writeOwnFile(const QString& path, const QByteArray& bytes, platform::OwnName how,
                  const QString& what, const StationPlaces& places,
                  platform::WholeFileFailure* failure = nullptr,
                  const std::function<QString()>& ready = {});

}  // namespace core::files
