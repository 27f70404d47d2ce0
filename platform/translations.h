// Qt's own texts (the standard buttons of message boxes and dialogs) in
// Chinese, whatever the system locale: the interface is Chinese throughout.
#pragma once

class QCoreApplication;

namespace platform {

// Installs Qt's Chinese catalogue (Debian: qt6-translations-l10n) on `app`.
// False when it is not installed; Qt's English texts then stay.
bool installChineseTranslations(QCoreApplication& app);

// Makes Chinese (China) the default locale, so Qt's own dialogs give sizes,
// dates and day names in Chinese too. Numbers keep the form the station
// writes and reads them in: no group separator, a point for the decimals.
void useChineseLocale();

}  // namespace platform
