// Follows the protocol trace file Cwsj.Lis for the trace viewer: clearing it
// (which also switches the control's trace on, since the control writes only
// while the file exists) and reading what was appended since the last look.
//
// The file only grows while the control appends; it shrinks when someone
// clears it and changes identity when it is deleted and created again. Both
// are seen here and make the follower start again from the top, so the view
// never shows a mix of an old and a new file.
#pragma once

#include <QByteArray>
#include <QString>

namespace measure::tracing {

inline constexpr const char* kTraceFileName = "Cwsj.Lis";

// The trace file of a station folder.
QString tracePath(const QString& folder);

class TraceFollower {
public:
    explicit TraceFollower(QString path) : path_(std::move(path)) {}

    QString path() const { return path_; }

    // Puts a file of one empty line (CR LF) in its place, creating it when
    // missing, and starts following it from its top; the station's writer
    // (platform::writeWholeFile) takes the name as its own, replacing a link
    // there, never one of the station's files. False, `error` the cause, when
    // the file cannot be written.
    bool clear(QString* error = nullptr);

    struct Update {
        bool restart = false;  // the file shrank or is a new file: drop what is shown
        QString text;          // text to append, lines ended by "\n"
    };
    // What changed since the last call. Nothing while the file is missing or
    // unchanged; a line still being written waits for its line end.
    Update poll();

    // Bytes of the file taken into the view so far.
    qint64 shownLength() const { return offset_; }

private:
    QString path_;
    qint64 offset_ = 0;
    // Identity of the file being followed: its inode (0 = none yet) and its
    // first bytes as read, since a file system may give a new file the inode
    // of one just deleted.
    quint64 inode_ = 0;
    QByteArray head_;
};

}  // namespace measure::tracing
