// The scratch folders of the check of a left log (left_log.h), named with
// the id of the process that made them and a random ending: one a killed
// check left behind holds a copy as large as the database, and the next
// check takes it away. The temporary folder is every user's, so only what is
// certainly such a leftover goes: a real folder of this user's, named with
// the id of a process that is gone, walked without following a link at any
// depth (platform::removeOwnFolderAt). A link of that name, another user's
// folder, one named without a process id and one of a running process stay,
// and so does whatever in a leftover is not a plain file or folder of this
// user's.
#pragma once

#include <QString>

#include "platform/own_folder.h"

namespace core::startup {

// Takes the leftovers named `prefix`<pid>-… away from `folder`.
void removeLeftScratch(const QString& folder, const QString& prefix,
                       const platform::RemovalSeam& seam = {});

}  // namespace core::startup
