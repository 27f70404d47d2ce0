// What may stand for a dial-up connection entry. The name reaches the dialer
// as an argument and names a file of the dialer's configuration, so only a
// plain name passes: letters, digits, ".", "_" and "-", not starting with "-"
// (it would read as an option) and not "." or "..".
#pragma once

#include <QString>

namespace platform {

bool isPlainEntryName(const QString& name);

}  // namespace platform
