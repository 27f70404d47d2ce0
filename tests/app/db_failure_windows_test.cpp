// Window actions that read or write the database while another program holds
// it locked, or after a page of it has been damaged: each tells the keeper
// why and the station goes on; a write that failed leaves the file as it was.
// A failure no handler expected is told by the application object.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/windows/guarded_application.h"
#include "display/windows/kuxz.h"
#include "platform/db/connection.h"
#include "platform/db/db_failure.h"
#include "settings/settings_windows.h"
#include "settings/windows/BaoJSZ.h"
#include "settings/windows/FrmTQ.h"
#include "tests/display/windows/demo_depot_windows.h"

namespace {

enum class Fault { Lock, Damage };

struct WindowAction;

// The demo depot with the settings windows registered; its faults are put in
// by the action at the moment it chooses.
class FaultyDepot : public DemoDepotWindows {
public:
    FaultyDepot() : DemoDepotWindows(35) {}

    // Another program takes the file for itself, or a byte is flipped in every
    // page but the first (after a write by another program, so the station
    // reads the file afresh rather than from its cache).
    void fault(Fault f) { f == Fault::Lock ? lock() : damage(); }
    void unlock() {
        if (holder_) holder_->rollback();
        holder_.reset();
    }

    // Runs `inside` from inside the chooser's modal loop, then closes it.
    void withChooser(const std::function<void(display::kuxz&)>& inside) {
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(display::forms::kuxzLoaded());
            inside(display::forms::kuxz());
            display::forms::unloadkuxz();
        });
        QTest::mouseClick(form->tu[0], Qt::LeftButton);
        testsupport::flushDeletes();
    }

    std::shared_ptr<db::Connection> other() {
        return db::Connection::open(databasePath(), QStringLiteral("5807"));
    }

protected:
    // A short busy time-out: the lock shows within a tenth of a second.
    void prepareStation() override {
        QSettings ini(dir_.path() + "/orva.ini", QSettings::IniFormat);
        ini.setValue(platform::Settings::kTimeScale, 0.02);
    }
    void SetUp() override {
        DemoDepotWindows::SetUp();
        settings::registerSettingsWindows();
    }
    void TearDown() override {
        unlock();
        settings::forms::unloadFrmTQ();
        settings::forms::unloadBaoJSZ();
        DemoDepotWindows::TearDown();
    }

private:
    QString databasePath() const { return dir_.path() + "/station/GrainInfor.mdb"; }
    void lock() {
        // Another program's write transaction that has not begun writing the
        // file yet: it holds off every other writer, not the readers.
        holder_ = other();
        holder_->exec(QStringLiteral("BEGIN IMMEDIATE"));
        holder_->exec(QStringLiteral("UPDATE StoreName SET StoreName = StoreName"));
    }
    void damage() {
        other()->exec(QStringLiteral("UPDATE StoreName SET StoreName = StoreName"));
        QFile f(databasePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 page = 1024;
        for (qint64 at = page + 600; at < f.size(); at += page) {
            f.seek(at);
            char c = 0;
            f.getChar(&c);
            f.seek(at);
            f.putChar(static_cast<char>(c ^ 0x5a));
        }
    }

    std::shared_ptr<db::Connection> holder_;
};

struct WindowAction {
    const char* name;
    bool writes;
    std::function<void(FaultyDepot&, Fault)> run;
};

// Each action under a damaged page; the writers also under another program's
// held lock (readers go on beside it, see ReadersGoOnBesideAHeldLock).
class FailingDatabase : public FaultyDepot,
                        public ::testing::WithParamInterface<std::tuple<int, Fault>> {
public:
    static const std::vector<WindowAction>& actions();
    static std::vector<std::tuple<int, Fault>> cases() {
        std::vector<std::tuple<int, Fault>> out;
        for (int i = 0; i < int(actions().size()); ++i) {
            if (actions()[size_t(i)].writes) out.emplace_back(i, Fault::Lock);
            out.emplace_back(i, Fault::Damage);
        }
        return out;
    }
};

const std::vector<WindowAction>& FailingDatabase::actions() {
    static const std::vector<WindowAction> table{
        {"ChooserOpens", false,
         [](FaultyDepot& t, Fault f) {  // 选择仓
             t.fault(f);
             t.withChooser([](display::kuxz& k) {
                 EXPECT_EQ(k.Combo1->count(), 0);  // nothing listed, nothing invented
                 EXPECT_EQ(k.Combo2->count(), 0);
             });
         }},
        {"ChooserPlanButton", false,
         [](FaultyDepot& t, Fault f) {
             t.withChooser([&](display::kuxz& k) {
                 t.fault(f);
                 QTest::mouseClick(k.ch[3], Qt::LeftButton);
                 EXPECT_EQ(k.Combo1->count(), 0);
             });
         }},
        {"ChooserYearMonth", false,
         [](FaultyDepot& t, Fault f) {
             t.withChooser([&](display::kuxz& k) {
                 ASSERT_GT(k.Combo1->count(), 1);
                 t.fault(f);
                 k.Combo1->setCurrentIndex(0);
                 emit k.Combo1->activated(0);
                 EXPECT_EQ(k.Combo2->count(), 0);
             });
         }},
        {"ChooserOk", false,
         [](FaultyDepot& t, Fault f) {  // a year-month, then 确定
             t.withChooser([&](display::kuxz& k) {
                 ASSERT_GT(k.Combo2->count(), 0);
                 t.fault(f);
                 QTest::mousePress(k.Image1, Qt::LeftButton);
                 QTest::mouseRelease(k.Image1, Qt::LeftButton);
                 EXPECT_TRUE(display::forms::kuxzLoaded());  // the keeper may choose again
                 EXPECT_EQ(core::shared().MainViewState, 0);
             });
         }},
        {"WeatherOk", true,
         [](FaultyDepot& t, Fault f) {  // 天气情况 确定
             auto& w = settings::forms::FrmTQ();
             t.fault(f);
             w.Option1[4]->click();
             w.Combo1->setEditText(QStringLiteral("王五"));
             emit w.Image1->clicked();
         }},
        {"AlarmLimitsApply", true,
         [](FaultyDepot& t, Fault f) {  // 报警设置 应用
             auto& w = settings::forms::BaoJSZ();
             t.fault(f);
             w.Text1[0]->setText(QStringLiteral("31"));
             w.Command1->setEnabled(true);
             w.Command1->click();
         }},
    };
    return table;
}

QString tableDump(db::Connection& c) {
    QString out;
    for (const char* table : {"CanShuA", "BaoJinSZ", "TestData"}) {
        out += QString::fromLatin1(table) + QLatin1Char(':');
        for (const db::Row& r :
             c.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table))))
            for (const QVariant& v : r) out += v.toString() + QLatin1Char('|');
    }
    return out;
}

// Readers go on beside another program's write transaction: until it
// commits, the file holds the last committed state for them, so there is
// nothing to tell.
TEST_F(FaultyDepot, ReadersGoOnBesideAHeldLock) {
    fault(Fault::Lock);
    withChooser([](display::kuxz& k) {
        EXPECT_GT(k.Combo1->count(), 0);
        EXPECT_GT(k.Combo2->count(), 0);
    });
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_P(FailingDatabase, WindowActionIsToldAndTheStationGoesOn) {
    const auto [index, fault] = GetParam();
    const WindowAction& a = actions()[static_cast<size_t>(index)];
    const QString says = fault == Fault::Lock ? db::kLockedText : QStringLiteral("损坏");
    const QString before = tableDump(*other());
    a.run(*this, fault);
    testsupport::flushDeletes();
    const QStringList told = messages();
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(told.join('\n').contains(says)) << told.join('\n').toStdString();
    EXPECT_EQ(told.size(), 1) << told.join('\n').toStdString();  // once, not per row or retry
    EXPECT_TRUE(core::forms::Form1Loaded());
    if (fault == Fault::Lock) {
        unlock();
        if (a.writes) {
            EXPECT_EQ(tableDump(*other()), before);  // nothing half-written
        }
        // With the lock gone the same chooser reads again.
        withChooser([](display::kuxz& k) { EXPECT_GT(k.Combo1->count(), 0); });
    }
}

INSTANTIATE_TEST_SUITE_P(
    HeldLockAndDamagedPage, FailingDatabase, ::testing::ValuesIn(FailingDatabase::cases()),
    [](const ::testing::TestParamInfo<std::tuple<int, Fault>>& i) {
        return std::string(FailingDatabase::actions()[size_t(std::get<0>(i.param))].name) +
               (std::get<1>(i.param) == Fault::Lock ? "_HeldLock" : "_DamagedPage");
    });

// The last line: a failure that escapes a handler is told, and the program's
// event loop goes on to the next event.
TEST(EscapedFailure, IsToldNotFatal) {
    platform::ScopedScriptedDialogs dialogs;
    QPushButton b(QStringLiteral("取数"));
    int clicks = 0;
    QObject::connect(&b, &QPushButton::clicked, [&] {
        ++clicks;
        throw db::DbError(db::ErrorKind::Locked, QStringLiteral("held"),
                          QStringLiteral("/depot/GrainInfor.mdb"));
    });
    b.show();
    QTest::mouseClick(&b, Qt::LeftButton);
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(dialogs.dialogs.texts().size(), 2);
    EXPECT_TRUE(dialogs.dialogs.texts().first().contains(db::kLockedText));
    EXPECT_TRUE(dialogs.dialogs.texts().first().contains(QStringLiteral("/depot/GrainInfor.mdb")));
}

}  // namespace
