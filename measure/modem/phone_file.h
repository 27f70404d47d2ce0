// PHON.DAT in the station folder: the number dialled last, as the characters
// of the number in GBK, with no length and no line end.
#pragma once

#include <QString>

namespace measure::modem {

inline constexpr const char* kPhoneFileName = "PHON.DAT";

// The number; a missing file is created empty. "" when it cannot be read
// (a link at the name is not followed).
QString ReadPhoneFile(const QString& folder);
// Replaces the file with `number`, through the station's writer (a link at
// the name replaced, never written through; one of the station's files
// there refused). False when it cannot be written.
bool WritePhoneFile(const QString& folder, const QString& number);

}  // namespace measure::modem
