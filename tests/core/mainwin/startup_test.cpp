// The start-up road: splash tick → OpenDatabase → CheckDatabaseVersion →
// Form1, and every way it can end early with a message naming the cause.
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QPixmap>

#include "core/startup/database_check.h"
#include "tests/core/mainwin/mainwin_fixture.h"

namespace {

using mainwin::StationTest;
namespace forms = core::forms;

TEST(VersionValue, SinglePrecisionEqualityWithNineteenTenths) {
    using core::startup::versionMatches;
    EXPECT_TRUE(versionMatches(QVariant(1.9f)));
    EXPECT_TRUE(versionMatches(QVariant(1.9)));
    EXPECT_TRUE(versionMatches(QVariant(QStringLiteral("1.9"))));
    EXPECT_TRUE(versionMatches(QVariant(QStringLiteral(" 1.9 "))));
    EXPECT_FALSE(versionMatches(QVariant(1.91)));
    EXPECT_FALSE(versionMatches(QVariant(QStringLiteral("1.91"))));
    EXPECT_FALSE(versionMatches(QVariant(2)));
    EXPECT_FALSE(versionMatches(QVariant(QStringLiteral("abc"))));
    EXPECT_FALSE(versionMatches(QVariant()));
}

class StartupRoad : public StationTest {
protected:
    // Runs the splash's timer tick at once.
    void runRoad() {
        auto& splash = forms::FrmMain();
        EXPECT_TRUE(splash.Timer1.isActive());
        EXPECT_EQ(splash.Timer1.interval(), 2000);
        splash.Timer1_Timer();
        EXPECT_FALSE(forms::FrmMainLoaded()) << "the splash is gone either way";
    }
    void expectFailedWith(const QString& fragment) {
        ASSERT_TRUE(ended.has_value());
        EXPECT_EQ(*ended, 1);
        EXPECT_FALSE(forms::Form1Loaded());
        ASSERT_EQ(messages().size(), 1) << messages().join(" | ").toStdString();
        EXPECT_TRUE(messages().first().contains(fragment)) << messages().first().toStdString();
    }
};

TEST_F(StartupRoad, GoodDatabaseShowsTheMainWindowWithTheDepotTitle) {
    runRoad();
    ASSERT_TRUE(forms::Form1Loaded());
    EXPECT_FALSE(ended.has_value());
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    auto& f = forms::Form1();
    auto& s = core::shared();
    EXPECT_EQ(s.DepotTitle, QString::fromUtf8("示范粮库"));
    EXPECT_EQ(f.Label12->text(), s.DepotTitle);
    EXPECT_EQ(s.MainViewState, 0);
    EXPECT_EQ(s.CurveMode, 4);
    EXPECT_EQ(s.MeasureKind, 1);
    EXPECT_TRUE(f.Timer1.isActive()) << "the settings row exists, so the blink timer runs";
    EXPECT_EQ(platform::applicationTitle(), QStringLiteral("zedida"));
    EXPECT_FALSE(f.Picture1->picture().isNull()) << "orva.bmp is the welcome picture";
    EXPECT_EQ(s.ViewPictures.size(), 19u);
    EXPECT_EQ(s.ViewPicturesDown.size(), 19u);
    for (int i = 0; i <= 3; ++i) EXPECT_TRUE(f.cws[i]->isHidden());
}

TEST_F(StartupRoad, VersionOtherThanNineteenTenthsEndsWithTheVersionMessage) {
    struct Case {
        const char* sql;
        bool passes;
    };
    const Case cases[] = {
        {"UPDATE Version SET Version = 1.91", false},
        {"DELETE FROM Version", false},
        {"UPDATE Version SET Version = '1.9'", true},
        {"DROP TABLE Version", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        connect()->exec(QString::fromLatin1(c.sql));
        dialogs().messages.clear();
        ended.reset();
        runRoad();
        if (c.passes) {
            EXPECT_TRUE(forms::Form1Loaded());
            EXPECT_FALSE(ended.has_value());
            mainwin::unloadAll();
            ended.reset();
        } else {
            expectFailedWith(core::startup::kVersionMessage);
        }
        core::resetShared();
        connect()->exec("DROP TABLE IF EXISTS Version");
        connect()->exec("CREATE TABLE Version (Version SINGLE)");
        connect()->exec("INSERT INTO Version VALUES (1.9)");
    }
}

TEST_F(StartupRoad, MissingDatabaseNamesTheFile) {
    ASSERT_TRUE(QFile::remove(databasePath()));
    runRoad();
    expectFailedWith(QStringLiteral("GrainInfor.mdb"));
    EXPECT_TRUE(messages().first().contains(QString::fromUtf8("找不到数据库文件")));
}

TEST_F(StartupRoad, WrongKeyIsReportedAsSuch) {
    platform::Settings::instance().setOverride(platform::Settings::kDatabaseKey, "9999");
    runRoad();
    expectFailedWith(QString::fromUtf8("密钥"));
}

TEST_F(StartupRoad, NotADatabaseIsReportedLikeAWrongKey) {
    {
        QFile f(databasePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    runRoad();
    expectFailedWith(QString::fromUtf8("无法打开数据库文件"));
}

TEST_F(StartupRoad, MissingTableIsNamed) {
    connect()->exec("DROP TABLE WenSWz");
    runRoad();
    expectFailedWith(QString::fromUtf8("缺少数据表"));
    EXPECT_TRUE(messages().first().contains(QStringLiteral("WenSWz"), Qt::CaseInsensitive))
        << messages().first().toStdString();
}

// A program that holds the file alone (as a compaction does) stops the start;
// one that merely writes does not (readers go on beside the log).
TEST_F(StartupRoad, FileLockedByAnotherProgramIsReported) {
    auto other = connect();
    other->exec("PRAGMA journal_mode = DELETE");
    other->exec("PRAGMA locking_mode = EXCLUSIVE");
    other->exec("BEGIN EXCLUSIVE");
    other->exec("UPDATE StoreName SET StoreName = StoreName");
    runRoad();
    other->rollback();
    expectFailedWith(QString::fromUtf8("占用"));
}

// A station that cannot write is told at start, naming what cannot be
// written, and still opens to show what it holds. (Root writes anything: the
// case needs an ordinary user.)
TEST_F(StartupRoad, ReadOnlyDatabaseOrFolderIsToldAtStart) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    const struct {
        const char* name;
        QString target;
        QFile::Permissions keep;
    } cases[] = {
        {"database", databasePath(), QFile::ReadOwner | QFile::ReadUser},
        {"folder", stationDir(),
         QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QFile::Permissions before = QFile::permissions(c.target);
        ASSERT_TRUE(QFile::setPermissions(c.target, c.keep));
        dialogs().messages.clear();
        runRoad();
        QFile::setPermissions(c.target, before);
        EXPECT_TRUE(forms::Form1Loaded());
        ASSERT_EQ(messages().size(), 1) << messages().join(" | ").toStdString();
        EXPECT_TRUE(messages().first().contains(QStringLiteral("不能写入")));
        EXPECT_TRUE(messages().first().contains(QDir::toNativeSeparators(c.target)))
            << messages().first().toStdString();
        forms::unloadForm1();
        mainwin::flushDeletes();
        core::resetShared();
    }
}

TEST_F(StartupRoad, EmptyStoreNameEndsWithItsOwnMessage) {
    connect()->exec("DELETE FROM StoreName");
    runRoad();
    expectFailedWith(QStringLiteral("StoreName"));
}

TEST_F(StartupRoad, MissingPicturesLeaveTheViewAreaBlank) {
    ASSERT_TRUE(QFile::remove(stationDir() + "/orva.bmp"));
    ASSERT_TRUE(QFile::remove(stationDir() + "/hlan.bmp"));
    runRoad();
    ASSERT_TRUE(forms::Form1Loaded());
    EXPECT_TRUE(forms::Form1().Picture1->picture().isNull());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(StartupRoad, EmptySettingsRowLeavesTheBlinkTimerOff) {
    connect()->exec("DELETE FROM CanShuA");
    runRoad();
    ASSERT_TRUE(forms::Form1Loaded());
    EXPECT_FALSE(forms::Form1().Timer1.isActive());
    EXPECT_EQ(core::shared().DepotTitle, QString::fromUtf8("示范粮库"));
    EXPECT_EQ(core::shared().UnitPoints, 0);
}

TEST_F(StartupRoad, ClosingTheMainWindowEndsTheProgram) {
    runRoad();
    ASSERT_TRUE(forms::Form1Loaded());
    std::vector<core::windows::WindowId> unloaded;
    core::windows::openers().registerWindow(
        core::windows::WindowId::Formjc,
        {{}, {}, [&] { unloaded.push_back(core::windows::WindowId::Formjc); }});
    forms::Form1().close();
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(*ended, 0);
    EXPECT_EQ(unloaded.size(), 1u);
    EXPECT_TRUE(core::shared().ViewPictures.empty());
    EXPECT_FALSE(forms::Form1Loaded());
}

}  // namespace
