// Qt's own texts (the standard buttons of message boxes and dialogs) in
// Chinese, whatever the system locale: the interface is Chinese throughout.
#pragma once

class QCoreApplication;

namespace platform {

// Installs Qt's Chinese catalogue (Debian: qt6-translations-l10n) on `app`.
// False when it is not installed; Qt's English texts then stay.
bool installChineseTranslations(QCoreApplication& app);

}  // namespace platform
