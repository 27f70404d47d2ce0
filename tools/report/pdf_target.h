// Where orva-report may write its PDF: never over a file of the station it
// reads. The station's database and the backup companions beside it
// (cwsj.mdb, CwPz.mdb), the journal and logs of each, and the settings file
// are compared as the file system sees them: through links, as one file
// (device and inode) when it is there, and in the station folder by name in
// any letter case, as the station finds its files there.
#pragma once

#include <QString>

namespace reporttool {

// Why the report may not be written at `pdf`: one line naming it and the
// station's file it would replace; "" when it may.
QString stationFileAt(const QString& pdf, const QString& stationFolder,
                      const QString& settingsFile);

}  // namespace reporttool
