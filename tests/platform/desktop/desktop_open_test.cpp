// The desktop opener's exit status decides whether the file counts as opened,
// and the keeper is told of a file no program could open.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <optional>

#include "platform/desktop_open.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "tests/support/event_pump.h"

namespace {

TEST(DesktopOpen, TheOpenersExitStatusSaysWhetherItOpened) {
    const struct {
        const char* opener;
        bool opened;
    } cases[] = {
        {"true", true},                 // the desktop opened it
        {"false", false},               // no program for the type, no editor
        {"/nonexistent/opener", false}  // no opener at all
    };
    for (const auto& c : cases) {
        platform::Settings::instance().setOverride(platform::kDesktopOpenerKey, c.opener);
        std::optional<bool> result;
        platform::openWithDesktop(QStringLiteral("/tmp/jcreport.txt"),
                                  [&](bool opened) { result = opened; });
        ASSERT_TRUE(testsupport::pumpUntil([&] { return result.has_value(); }, 10000)) << c.opener;
        EXPECT_EQ(*result, c.opened) << c.opener;
    }
    platform::Settings::instance().clearOverrides();
}

// xdg-open ends with 3 when no program of the desktop is found and with 4
// when the one it found failed; either way the keeper hears which file.
TEST(DesktopOpen, TheKeeperIsToldOfAFileNoProgramCouldOpen) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("地址.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* name;
        int exitStatus;
        QString path;
        QString told;  // "" nothing
    } cases[] = {
        {"opened", 0, file, {}},
        {"no program found", 3, file, platform::cannotOpenText(file)},
        {"the program failed", 4, file, platform::cannotOpenText(file)},
        {"no such file", 0, dir.filePath(QStringLiteral("无.txt")),
         QStringLiteral("找不到文件：\n") + QDir::toNativeSeparators(dir.filePath("无.txt"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString opener = dir.filePath(QStringLiteral("opener%1.sh").arg(c.exitStatus));
        const QString ran = dir.filePath(QStringLiteral("ran"));  // the opener was run
        QFile::remove(ran);
        {
            QFile f(opener);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("#!/bin/sh\ntouch '%1'\nexit %2\n")
                        .arg(ran)
                        .arg(c.exitStatus)
                        .toUtf8());
        }
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        platform::Settings::instance().setOverride(platform::kDesktopOpenerKey, opener);
        platform::ScopedScriptedDialogs dialogs;
        platform::openForKeeper(c.path);
        // The opener has run and ended once its process is let go.
        ASSERT_TRUE(testsupport::pumpUntil(
            [] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty();
            },
            10000));
        EXPECT_EQ(QFile::exists(ran), c.path == file);
        EXPECT_EQ(dialogs.dialogs.texts(), c.told.isEmpty() ? QStringList() : QStringList{c.told});
    }
    EXPECT_TRUE(platform::cannotOpenText(file).contains(QDir::toNativeSeparators(file)));
    EXPECT_TRUE(platform::cannotOpenText(file).contains(QStringLiteral("没有能打开该文件的程序")));
    platform::Settings::instance().clearOverrides();
}

}  // namespace
