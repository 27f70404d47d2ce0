// The library's module procedures over the dial-up backend, and its one
// module-level text, the number entered at the phone prompt.
#pragma once

#include <QString>
#include <QStringList>

#include "CallLine/dialup/dialup_backend.h"

namespace tarvisol {

// The last number entered at the phone prompt; one per thread, empty at first.
QString& EnteredNumber();

// True when the first dial-up connection listed is in the connected state.
bool IsRasConnected(DialUpBackend& backend);

// True when the dial-up server answers calls.
bool DialUpServerEnabled(DialUpBackend& backend);

// Hangs up every dial-up connection listed, first to last; a failed listing
// hangs up nothing. Why each one left up was, in the keeper's words (the
// listing's failure too); empty when none was.
QStringList hangUpAll(DialUpBackend& backend);

}  // namespace tarvisol
