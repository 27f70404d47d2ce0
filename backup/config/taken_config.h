// A configuration file handed in through the backup folder, which whoever
// can write that folder may change at any moment: read once into a scratch
// folder only this user can write (made exclusively in the temporary
// folder) and opened there for reading only. The check, the restore and the
// station's own configuration file all work from that copy; the handed-in
// file is never opened again, so nothing put under its name after the read
// is ever taken.
#pragma once

#include <QString>
#include <memory>

namespace db {
class Connection;
}
namespace platform {
class ScratchFolder;
}

namespace backup::config {

class TakenConfig {
public:
    // Reads `source`. When it cannot be taken (missing, no regular file,
    // larger than `maxBytes`, unreadable, no database) copy() is null and
    // refusal() says why, in the keeper's words, without naming the file. A
    // file larger than `maxBytes` is refused by its size, before it is read;
    // no more than `maxBytes` + 1 bytes are ever read.
    TakenConfig(const QString& source, qint64 maxBytes);
    ~TakenConfig();
    TakenConfig(const TakenConfig&) = delete;
    TakenConfig& operator=(const TakenConfig&) = delete;

    const QString& source() const { return source_; }
    db::Connection* copy() const { return copy_.get(); }
    const QString& refusal() const { return refusal_; }
    // A name in the scratch folder for a file the station makes there; empty
    // when nothing was taken.
    QString scratchPath(const QString& name) const;

private:
    QString source_;
    std::unique_ptr<platform::ScratchFolder> scratch_;
    std::shared_ptr<db::Connection> copy_;  // closed before the folder goes
    QString refusal_;
};

}  // namespace backup::config
