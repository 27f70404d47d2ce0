// A unit type no window takes, put into the settings row by another program
// or an old backup: the month backup and its restore, a storehouse report and
// the round's store each refuse it by name, and nothing is written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backup/backup_windows.h"
#include "backup/files/backup_folder.h"
#include "backup/windows/FrmSChuL.h"
#include "core/data/delivered_rows.h"
#include "core/state/shared_state.h"
#include "measure/decode/unit_decoder.h"
#include "measure/decode/unit_payload.h"
#include "measure/decode/wiring_loader.h"
#include "measure/record/record_writer.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "reports/layouts/stored_report.h"
#include "reports/session/report_session.h"
#include "tests/support/event_pump.h"
#include "tests/support/station.h"

namespace {

const QString kMonth = QStringLiteral("2024年06月");

struct StoredUnitType : ::testing::Test {
    testsupport::Station station;  // the delivered database
    QTemporaryDir backupDir;
    platform::ScopedScriptedDialogs scripted;

    void SetUp() override {
        station.addHouse(testsupport::houseRow(1, QStringLiteral("1号仓"), 1, 2, 3, 4, 1, 2));
        for (const char* d : {"2024-06-01 10:00:00", "2024-06-02 10:00:00"})
            station.addTestData(1, QString::fromLatin1(d));
        core::createMonthBackupFile(QDir(station.folder()).filePath(QStringLiteral("cwsj.mdb")));
        auto& settings = platform::Settings::instance();
        settings.clearOverrides();
        settings.setOverride(platform::Settings::kStationFolder, station.folder());
        settings.setOverride(platform::Settings::kBackupFolder, backupDir.path());
    }
    void TearDown() override {
        backup::forms::unloadFrmSChuL();
        testsupport::flushDeletes();
        core::resetShared();
        platform::Settings::instance().clearOverrides();
    }

    int measurements() {
        return station.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM TestData")).toInt();
    }
};

}  // namespace

TEST_F(StoredUnitType, EveryReaderRefusesItByNameAndWritesNothing) {
    // The month's good backup, written when the type was still 512.
    const QString monthFile = backup::files::monthFilePath(backupDir.path(), kMonth);
    const QByteArray good(2 * (200 + 2 * 512), 'x');
    {
        QFile f(monthFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(good);
    }
    const struct {
        const char* name;
        QVariant type;
        const char* refusal;  // after "检测设置中的“分机类型”（表CanShuA的UnitType列）"
        const char* cause;  // beside the storehouse in the round's list
    } cases[] = {
        {"0", 0, "的值“0”不是512、256或255", "分机类型“0”不是512、256或255"},
        {"16", 16, "的值“16”不是512、256或255", "分机类型“16”不是512、256或255"},
        {"-100", -100, "的值“-100”不是512、256或255", "分机类型“-100”不是512、256或255"},
        {"NULL", QVariant(), "没有值，应是512、256或255", "分机类型没有值"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        station.exec(QStringLiteral("UPDATE CanShuA SET UnitType = ?"), {c.type});
        core::resetShared();
        core::SharedState& s = core::shared();
        station.open(s);
        const QString refusal = QStringLiteral("检测设置中的“分机类型”（表CanShuA的UnitType列）") +
                                QString::fromUtf8(c.refusal);
        const int before = measurements();

        // 备 → 确定: refused before the work file or the month file is touched.
        scripted.dialogs.messages.clear();
        s.BackupMode = 1;
        backup::FrmSChuL& w = backup::forms::FrmSChuL();
        w.Combo1->setCurrentIndex(w.Combo1->findText(kMonth));
        w.Command1->click();
        const QStringList told = scripted.dialogs.texts();
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains(refusal)) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("原有的备份文件没有改动")));
        QFile kept(monthFile);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), good);
        backup::forms::unloadFrmSChuL();
        testsupport::flushDeletes();

        // 恢 → 确定: the file is never cut into records of that size.
        scripted.dialogs.messages.clear();
        s.BackupMode = 2;
        backup::FrmSChuL& restore = backup::forms::FrmSChuL();
        restore.Combo1->setCurrentIndex(restore.Combo1->findText(kMonth));
        restore.Command1->click();
        ASSERT_EQ(scripted.dialogs.texts().size(), 1);
        EXPECT_TRUE(scripted.dialogs.texts()[0].contains(refusal));
        EXPECT_EQ(measurements(), before);
        backup::forms::unloadFrmSChuL();
        testsupport::flushDeletes();

        // The storehouse report of the day: the one line, no table of 0.0.
        const reports::StoredReport report = reports::fillStoredReport(
            s, reports::StoredReportKind::Storehouse, 1, QDate(2024, 6, 1));
        reports::CloseReportTables(s);
        EXPECT_FALSE(report.layout);
        EXPECT_EQ(report.reason, refusal + QStringLiteral("，不能生成报表。"));

        // The round's store: the unit's storehouse listed with the cause.
        const measure::DepotWiring wiring = measure::loadDepotWiring(s, 1);
        measure::UnitReadings r;
        for (int q = 0; q < measure::CountEnvChannels(wiring, 1); ++q)
            r.env.push_back({20.0f + q, 40.0f});
        r.points[1] = std::vector<float>(24, 18.5f);
        measure::DecodeOutcome o = measure::DecodeUnitData(
            measure::wordsToBytes(measure::unitPayloadWords(wiring, 1, r)), 1, wiring);
        ASSERT_EQ(o.status, measure::DecodeStatus::Ok);
        measure::StoreSwitches sw;
        sw.collectFailures = true;
        const measure::StoreOutcome stored =
            measure::storeUnitRecords(s, o.data, wiring, sw, QDateTime::currentDateTime());
        EXPECT_TRUE(stored.stored.empty());
        EXPECT_EQ(stored.failed, std::vector<int>{1});
        EXPECT_EQ(stored.causes.count(1) ? stored.causes.at(1) : QString(),
                  QString::fromUtf8(c.cause));
        EXPECT_EQ(measurements(), before);
    }
}
