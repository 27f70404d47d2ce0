/*
 * Puts Qt's own texts and the default locale in Chinese, whatever the system locale.
 */
#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool installChineseTranslations(QCoreApplication& app) {
    auto* t = new QTranslator(&app);  // lives as long as the application
    if (!t->load(QStringLiteral("qtbase_zh_CN"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // When the catalogue fails to load, the translator is deleted rather than left on the
        // application.
        delete t;
        return false;
    }
    return QCoreApplication::installTranslator(t);
}

void useChineseLocale() {
    QLocale zh(QLocale::Chinese, QLocale::China);
    // Without this option the default locale would group digits, giving 12,345 for 12345.
    zh.setNumberOptions(QLocale::OmitGroupSeparator);
    QLocale::setDefault(zh);
}

}  // namespace platform
