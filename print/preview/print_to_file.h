// What the printer dialog makes of the name typed for a print to file when
// its "打印" is pressed: the name bound once (platform::BoundTarget, nothing
// opened or created), judged on that binding as Qt's dialog judges it (a
// folder refused, a file this user may not write refused, a file there asked
// about) and by the caller's check (the station's own files), and that very
// binding handed on to the write.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/whole_file.h"

namespace print {

// The name as Qt's dialog gives it to the printer: a relative one is taken
// from the home folder.
QString printFilePath(const QString& typed);

// Why the bound name may not be written, a whole message; "" when it may.
using PrintFileRefusal = std::function<QString(const platform::BoundTarget& target)>;

struct PrintFileCheck {
    // The name bound; null when it is refused.
    std::unique_ptr<platform::BoundTarget> target;
    QString refusal;   // why nothing may be written there; "" when it may
    QString question;  // asked before going on (a file is there); "" when none
};

PrintFileCheck checkPrintFile(const QString& typed, const PrintFileRefusal& refusal);

}  // namespace print
