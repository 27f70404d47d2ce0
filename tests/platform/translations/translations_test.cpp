// The standard buttons of a real message box read in Chinese once Qt's own
// catalogue is installed, whatever the locale the program runs under.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "platform/translations.h"

namespace {

TEST(Translations, StandardButtonsReadInChinese) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(platform::installChineseTranslations(*qApp))
        << "Qt's Chinese catalogue is missing (Debian package qt6-translations-l10n)";
    QMessageBox box(QMessageBox::Question, QStringLiteral("orva"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Retry | QMessageBox::Yes |
                        QMessageBox::No);
    const struct {
        QMessageBox::StandardButton button;
        const char* text;
    } cases[] = {{QMessageBox::Ok, "确定"},
                 {QMessageBox::Cancel, "取消"},
                 {QMessageBox::Retry, "重试"},
                 {QMessageBox::Yes, "是"},
                 {QMessageBox::No, "否"}};
    for (const auto& c : cases) {
        ASSERT_NE(box.button(c.button), nullptr);
        // Mnemonics ("是(&Y)") are not part of the text the keeper reads.
        EXPECT_EQ(box.button(c.button)->text().remove(QRegularExpression("\\(&.\\)|&")),
                  QString::fromUtf8(c.text));
    }
}

}  // namespace
