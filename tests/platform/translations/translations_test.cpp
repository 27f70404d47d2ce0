// The standard buttons of a real message box read in Chinese once Qt's own
// catalogue is installed, whatever the locale the program runs under.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileSystemModel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "platform/file_list_texts.h"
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

// Qt's own file dialog (the layout import's) lists sizes and dates in
// Chinese once the default locale is, whatever the system's language.
TEST(Translations, TheFileDialogListsSizesAndDatesInChinese) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(platform::installChineseTranslations(*qApp));
    platform::useChineseLocale();
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("库.Gct")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(468, 'x'));
    f.close();
    QFileSystemModel files;  // what QFileDialog lists its folder with
    const QModelIndex root = files.setRootPath(dir.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.rowCount(root) == 1; }, 5000));
    platform::FileListTexts list;  // what the program's file dialog shows of it
    list.setSourceModel(&files);
    const QModelIndex file = list.mapFromSource(files.index(0, 0, root));
    EXPECT_EQ(file.siblingAtColumn(1).data().toString(), QStringLiteral("468 字节"));
    const QString date = file.siblingAtColumn(3).data().toString();
    EXPECT_FALSE(date.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
        << date.toStdString();
    QLocale::setDefault(before);
}

}  // namespace
