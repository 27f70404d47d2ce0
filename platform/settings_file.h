// Reading one settings file strictly: every line must be a section, a
// "key=value" pair, a comment or blank, every number setting must hold a
// number in its range, every entry of a list of peers must name peers and
// an address setting one IPv4 address (platform/peer_list.h). A garbled file
// is refused with a message naming it, never read as an empty one (which
// would point the station at the default folder and make a new depot there).
// So is a file someone else could have written (platform/owner_only.h): it
// names the program that opens the keeper's files and where readings go.
#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

namespace platform {

// The number settings and what each accepts.
struct NumberSetting {
    const char* key;
    double least;        // the smallest value accepted
    bool leastIncluded;  // false: the value must lie above `least`
    double most;         // the largest value accepted
    bool whole;          // an integer
    const char* expect;  // the keeper's words for the range
};

// clock/timeScale (finite, above 0) and callline/port (1 to 65535).
const NumberSetting* numberSettings(int* count);

// Empty when `v` suits the setting, else the message naming key and file.
QString checkNumberSetting(const NumberSetting& n, const QVariant& v, const QString& file);

// Reads `path` into *values (keys as QSettings names them). False, with the
// keeper's message in *why, for a file that is no regular file, cannot be
// read or parsed, is another user's or writable by others, or holds an
// invalid number, peer or address; *values is then left empty.
// *why names the file (a tool's line, the station's box); *cause, when
// asked for, is the same without it, for a line that names the file first.
// `checked`, when given, runs once the opened file has been judged, before
// anything of it is read: where a test changes the name meanwhile.
bool readSettingsFile(const QString& path, QVariantMap* values, QString* why,
                      QString* cause = nullptr, const std::function<void()>& checked = {});

}  // namespace platform
