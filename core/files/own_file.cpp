/*
 * Binds the name once as a BoundTarget, checks it against the station's files and the optional
 * ready callback before any byte is written, and passes the same station check to the writer for
 * its last look before the rename.
 */
#include "core/files/own_file.h"

namespace core::files {

bool writeOwnFile(const QString& path, const QByteArray& bytes, platform::OwnName how,
                  const QString& what, const StationPlaces& places,
                  platform::WholeFileFailure* failure, const std::function<QString()>& ready) {
    platform::WholeFileFailure failed;
    // A local record lets callers pass null while the checks and the writer still have somewhere
    // to report.
    if (!failure) failure = &failed;
    const platform::BoundTarget target(path, how, failure);
    if (!target.valid()) return false;
    QString refusal = stationFileAt(target, what, places);
    // ready runs only when the station check found nothing to refuse.
    if (refusal.isEmpty() && ready) refusal = ready();
    if (!refusal.isEmpty()) {
        *failure = {0, refusal, true};
        return false;
    }
    return platform::writeWholeFile(target, bytes, failure, {stationEntryCheck(what, places), {}});
}

}  // namespace core::files
