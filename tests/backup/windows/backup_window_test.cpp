// The backup window and the month file's writer and reader, driven through
// their widgets offscreen on a real keyed station with its companion files.
#include <gtest/gtest.h>

#include <limits>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backup/backup_windows.h"
#include "backup/config/config_copy.h"
#include "backup/config/config_limits.h"
#include "backup/files/backup_folder.h"
#include "backup/month/month_file.h"
#include "backup/sbf/month_record.h"
#include "backup/windows/FrmSChuL.h"
#include "backup/windows/dattomdb.h"
#include "backup/windows/mdbtodat.h"
#include "core/data/delivered_rows.h"
#include "core/data/schema.h"
#include "core/state/shared_state.h"
#include "core/windows/window_openers.h"
#include "platform/db/value_codec.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "tests/backup/file_bytes.h"
#include "tests/core/mainwin/mainwin_fixture.h"
#include "tests/support/drawn_text.h"
#include "tests/support/event_pump.h"
#include "tests/support/station.h"
#include "tests/support/test_files.h"
#include "tools/demo/house_rows.h"

using platform::MsgResult;

namespace {

using backup_test::readAll;
using backup_test::writeAll;

using testsupport::flushDeletes;

class BackupWindow : public ::testing::Test {
protected:
    void SetUp() override {
        station.addStorehouse({1, QStringLiteral("1号仓"), 1});
        station.addStorehouse({2, QStringLiteral("2号仓"), 2});
        station.addSettingsRow();
        // Each unit's parameters and each storehouse's two splitters, as the
        // layout editor adds them.
        for (int unit : {1, 2}) {
            station.conn().exec("INSERT INTO CanShuB VALUES (?, 120, 510, 510, 5)", {unit});
            for (int k : {1, 2})
                station.conn().exec("INSERT INTO BuildType VALUES (?, ?, 24, 0, ?)", {unit, k, k});
        }
        // House 1 in May and June, house 2 in June and July.
        for (const char* d : {"2024-05-30 10:00:00", "2024-06-01 10:00:00", "2024-06-02 10:00:00"})
            station.addTestData(1, d, QStringLiteral("正常"));
        for (const char* d : {"2024-06-01 10:05:00", "2024-07-01 10:05:00"})
            station.addTestData(2, d);
        core::createMonthBackupFile(stationPath("cwsj.mdb"));
        core::createConfigBackupFile(stationPath("CwPz.mdb"));
        station.release();

        backupFolder = backupDir.filePath("HLAN");
        QDir().mkpath(backupFolder);
        auto& st = platform::Settings::instance();
        st.clearOverrides();
        st.setOverride(platform::Settings::kStationFolder, station.folder());
        st.setOverride(platform::Settings::kBackupFolder, backupFolder);
        core::resetShared();
        core::SharedState& s = core::shared();
        station.open(s);
        s.UnitPoints = 512;
        s.CurHouseNo = 1;
        s.CurTestTime = QStringLiteral("2024年05月30日 10:00:00");
    }
    void TearDown() override {
        backup::forms::unloadFrmSChuL();
        flushDeletes();
        core::resetShared();
        platform::Settings::instance().clearOverrides();
    }

    QString stationPath(const QString& name) { return QDir(station.folder()).filePath(name); }
    // Every row of the seven configuration tables, in table order.
    QList<db::Row> configRows() {
        QList<db::Row> all;
        for (const QString& t : backup::config::configOrder())
            all += main().query("SELECT * FROM \"" + t + "\" ORDER BY rowid");
        return all;
    }
    QString monthFile(const QString& month) {
        return backup::files::monthFilePath(backupFolder, month);
    }
    db::Connection& main() { return *core::shared().data.MainDataEnv->conn; }
    int rows(const QString& where = "1") {
        return main().scalar("SELECT COUNT(*) FROM TestData WHERE " + where).toInt();
    }
    backup::FrmSChuL& open(int mode) {
        core::shared().BackupMode = static_cast<std::int16_t>(mode);
        return backup::forms::FrmSChuL();
    }
    QStringList listed(backup::FrmSChuL& w) {
        QStringList out;
        for (int i = 0; i < w.Combo1->count(); ++i) out << w.Combo1->itemText(i);
        return out;
    }
    // Runs 确定 of `mode` on `month`; the window is unloaded afterwards when
    // the operation closed it.
    void run(int mode, const QString& month = {}) {
        backup::FrmSChuL& w = open(mode);
        if (!month.isEmpty()) w.Combo1->setCurrentIndex(w.Combo1->findText(month));
        w.Command1->click();
    }
    QStringList texts() const { return scripted.dialogs.texts(); }
    platform::ScriptedDialogs& dialogs() { return scripted.dialogs; }

    testsupport::Station station{testsupport::Station::kSchemaOnly};
    QTemporaryDir backupDir;
    QString backupFolder;
    platform::ScopedScriptedDialogs scripted;
};

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// The descriptors of this process open on `path` or its journal files.
std::string openFilesOf(const QString& path) {
    const QString file = QFileInfo(path).canonicalFilePath();
    QStringList open;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd :
         fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (!file.isEmpty() && target.startsWith(file)) open << target;
    }
    return open.join(QLatin1Char(' ')).toStdString();
}

}  // namespace

TEST_F(BackupWindow, CaptionsAndHintsOfEachMode) {
    const QString f = QDir::toNativeSeparators(backupFolder);
    const struct {
        int mode;
        QString caption, hint;
        bool monthList;
    } cases[] = {
        {1, u("备份数据"), u("创建%1文件夹后进行数据保存!").arg(f), true},
        {2, u("恢复数据"), u("选择年月后进行数据恢复!"), true},
        {3, u("删除数据"), u("注意:请确认是否删除!"), true},
        {4, u("系统配置备份"), u("创建%1文件夹后进行配置保存!").arg(f), false},
        {5, u("系统配置恢复"), u("数据放在%1文件夹后进行配置恢复!").arg(f), false},
    };
    for (const auto& c : cases) {
        backup::FrmSChuL& w = open(c.mode);
        EXPECT_EQ(w.windowTitle(), c.caption);
        EXPECT_EQ(w.Label2->text(), c.hint);
        EXPECT_TRUE(testsupport::drawnText(w.Label2).whole) << c.mode;
        EXPECT_EQ(w.Label1->isVisibleTo(&w), c.monthList) << c.mode;
        EXPECT_EQ(w.Combo1->isVisibleTo(&w), c.monthList) << c.mode;
        EXPECT_FALSE(w.Combo1->isEditable());
        EXPECT_EQ(w.size(), QSize(350, 166));
        w.Command2->click();
        flushDeletes();
        EXPECT_FALSE(backup::forms::FrmSChuLLoaded());
    }
}

// The hint with a backup folder as a demo depot under a temporary home has it
// (no word in it to break at) is drawn whole inside its label; one too long
// even for three lines shows the folder's start and end with a cut between,
// the whole hint as the label's tooltip. The window keeps its size.
TEST_F(BackupWindow, AHintWithALongFolderIsShownWholeInItsLabel) {
    const QString longer = QStringLiteral(
        "/tmp/wtl-home-abcdefghijklmnopqrstuvwxyz-0123456789/.local/share/"
        "orva-demo/backup");
    const struct {
        int mode;
        QString before, after;
    } hints[] = {
        {1, u("创建"), u("文件夹后进行数据保存!")},
        {4, u("创建"), u("文件夹后进行配置保存!")},
        {5, u("数据放在"), u("文件夹后进行配置恢复!")},
    };
    for (const QString& folder :
         {QStringLiteral("/tmp/tmp.AbCdEfGhIj/.local/share/orva-demo/backup"), longer}) {
        platform::Settings::instance().setOverride(platform::Settings::kBackupFolder, folder);
        for (const auto& [mode, before, after] : hints) {
            backup::FrmSChuL& w = open(mode);
            const QString hint = before + folder + after;
            const QString shown = w.Label2->text();
            EXPECT_TRUE(testsupport::drawnText(w.Label2).whole) << shown.toStdString();
            EXPECT_EQ(w.size(), QSize(350, 166));
            if (folder != longer) {
                EXPECT_EQ(shown, hint);
                EXPECT_EQ(w.Label2->toolTip(), QString());
            } else {
                EXPECT_EQ(w.Label2->toolTip(), hint) << mode;
                ASSERT_TRUE(shown.startsWith(before) && shown.endsWith(after))
                    << shown.toStdString();
                const QStringList parts =
                    shown.mid(before.size(), shown.size() - before.size() - after.size())
                        .split(QChar(0x2026));
                ASSERT_EQ(parts.size(), 2) << shown.toStdString();
                EXPECT_TRUE(folder.startsWith(parts[0]) && parts[0].size() >= 10)
                    << shown.toStdString();
                EXPECT_TRUE(folder.endsWith(parts[1]) && parts[1].size() >= 10)
                    << shown.toStdString();
            }
            w.Command2->click();
            flushDeletes();
        }
    }
}

TEST_F(BackupWindow, MonthListsAndDefaultMonths) {
    core::SharedState& s = core::shared();
    // Backup: every measured month; the shown one preselected.
    backup::FrmSChuL* w = &open(1);
    EXPECT_EQ(listed(*w), QStringList({u("2024年05月"), u("2024年06月"), u("2024年07月")}));
    EXPECT_EQ(w->Combo1->currentText(), u("2024年05月"));
    backup::forms::unloadFrmSChuL();
    flushDeletes();

    // Before any measurement is shown the backup still lists every month.
    s.CurHouseNo = 0;
    s.CurTestTime.clear();
    w = &open(1);
    EXPECT_EQ(w->Combo1->count(), 3);
    EXPECT_EQ(w->Combo1->currentText(), u("2024年07月"));
    backup::forms::unloadFrmSChuL();
    flushDeletes();

    // Delete: the current storehouse's months; the latest when the shown
    // month is not among them.
    s.CurHouseNo = 2;
    s.CurTestTime = QStringLiteral("2024年05月30日 10:00:00");
    w = &open(3);
    EXPECT_EQ(listed(*w), QStringList({u("2024年06月"), u("2024年07月")}));
    EXPECT_EQ(w->Combo1->currentText(), u("2024年07月"));
    backup::forms::unloadFrmSChuL();
    flushDeletes();

    // Restore: the month files of the backup folder, the earliest selected.
    for (const char* name : {"2024年06月cwsj.sbf", "2023年11月CWSJ.SBF", "notes.sbf", "1.txt"})
        writeAll(QDir(backupFolder).filePath(u(name)), {});
    w = &open(2);
    EXPECT_EQ(listed(*w), QStringList({u("2023年11月"), u("2024年06月")}));
    EXPECT_EQ(w->Combo1->currentText(), u("2023年11月"));
}

TEST_F(BackupWindow, BackupWritesTheMonthAndAsksBeforeReplacing) {
    run(1, u("2024年06月"));
    EXPECT_EQ(
        texts(),
        QStringList{u("数据备份已成功在%1文件夹里！").arg(QDir::toNativeSeparators(backupFolder))});
    const QByteArray first = readAll(monthFile(u("2024年06月")));
    EXPECT_EQ(first.size(), 3 * 1224);  // both storehouses' June rows
    flushDeletes();
    EXPECT_FALSE(backup::forms::FrmSChuLLoaded());

    // "否" keeps the old file byte for byte.
    main().exec("DELETE FROM TestData WHERE HouseNo = 2");
    dialogs().messages.clear();
    dialogs().messageAnswers = {MsgResult::No};
    run(1, u("2024年06月"));
    EXPECT_EQ(texts(), QStringList{u("此月数据已有备份！是否更新备份？")});
    EXPECT_EQ(readAll(monthFile(u("2024年06月"))), first);
    flushDeletes();

    // "是" replaces it with the month as it is now.
    dialogs().messages.clear();
    dialogs().messageAnswers = {MsgResult::Yes, MsgResult::Ok};
    run(1, u("2024年06月"));
    EXPECT_EQ(readAll(monthFile(u("2024年06月"))).size(), 2 * 1224);
    EXPECT_EQ(QDir(backupFolder).entryList(QDir::Files).size(), 1);  // no temporary left
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A record that holds none of its storehouse's 48 points, or a value the
// file cannot carry back as stored, would come back from the file as
// readings or texts nobody stored: the month is not backed up, the earlier
// backup file stays as it was.
TEST_F(BackupWindow, BackupOfARecordWithoutItsReadingsIsRefusedAndTheOldFileKept) {
    run(1, u("2024年06月"));
    const QByteArray first = readAll(monthFile(u("2024年06月")));
    flushDeletes();
    const QString owner = u("仓房“2号仓”2024年06月01日 10:05:00检测的");
    const QString place = owner + u("“测温点温度”（表TestData的TemperatureSet列）");
    const struct {
        const char* column;
        QVariant record;
        QString told;
    } cases[] = {
        // A figure the month file would carry as 0, or that 恢 refuses.
        {"InTemperature", QStringLiteral("abc"),
         owner + u("“仓温”（表TestData的InTemperature列）的值“abc”不是")},
        {"GrainWater", -5.0, owner + u("“水分”（表TestData的GrainWater列）的值“-5”不是0到100")},
        {"OutHumidity", 3276.5, owner + u("“气湿”（表TestData的OutHumidity列）的值“3276.5”不是")},
        // A letter the file's encoding has no bytes for would come back as '?'.
        {"JianCR", u("Zoë"),
         owner + u("“检测人”（表TestData的JianCR列）的值“Zoë”中的“ë”不能写入月备份文件")},
        {"TianQ", u("晴\U0001F327"),
         owner + u("“天气”（表TestData的TianQ列）的值“晴\U0001F327”中的“\U0001F327”不能写入")},
        // A reading no round stores would print and average as a temperature.
        {"TemperatureSet",
         QByteArray(2, '\0') + QByteArray::fromHex("0080") + QByteArray(1020, '\0'),
         place + u("中的第2个测温点（-3276.8）不是-99.9到110之间的读数")},
        {"TemperatureSet", QByteArray("\x00\xff", 2),
         place + u("的值是2个字节的二进制数据，应是96到1203个字节（该仓有48个测温点）")},
        {"TemperatureSet", QByteArray(94, '\0'),
         place + u("的值是94个字节的二进制数据，应是96到1203个字节（该仓有48个测温点）")},
        {"TemperatureSet", QStringLiteral("abc"),
         place + u("的值“abc”不是96到1203个字节的二进制数据（该仓有48个测温点）")},
        {"TemperatureSet", QVariant(),
         place + u("没有值，应是96到1203个字节的二进制数据（该仓有48个测温点）")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told.toStdString());
        const QString column = QString::fromLatin1(c.column);
        const QVariant was = main().scalar("SELECT " + column + " FROM TestData WHERE HouseNo = 2");
        main().exec("UPDATE TestData SET " + column + " = ? WHERE HouseNo = 2", {c.record});
        dialogs().messages.clear();
        dialogs().messageAnswers = {MsgResult::Yes, MsgResult::Ok};
        run(1, u("2024年06月"));
        ASSERT_EQ(texts().size(), 1);
        EXPECT_TRUE(texts()[0].startsWith(u("数据未能备份。\n") + c.told))
            << texts()[0].toStdString();
        EXPECT_TRUE(texts()[0].endsWith(u("。原有的备份文件没有改动。")));
        EXPECT_EQ(readAll(monthFile(u("2024年06月"))), first);
        flushDeletes();
        EXPECT_FALSE(backup::forms::FrmSChuLLoaded());
        main().exec("UPDATE TestData SET " + column + " = ? WHERE HouseNo = 2", {was});
    }
    // Another month's records are not its business.
    dialogs().messages.clear();
    run(1, u("2024年05月"));
    EXPECT_EQ(
        texts(),
        QStringList{u("数据备份已成功在%1文件夹里！").arg(QDir::toNativeSeparators(backupFolder))});
}

TEST_F(BackupWindow, BackupWithoutFolderOrWorkFile) {
    QDir(backupFolder).removeRecursively();
    dialogs().messageAnswers = {MsgResult::Ok, MsgResult::Cancel};
    run(1, u("2024年06月"));
    const QString ask = u("请创建%1固定文件夹！").arg(QDir::toNativeSeparators(backupFolder));
    EXPECT_EQ(texts(), QStringList({ask, ask}));
    EXPECT_FALSE(QFileInfo::exists(backupFolder));
    flushDeletes();

    QFile::remove(stationPath("cwsj.mdb"));
    dialogs().messages.clear();
    run(1, u("2024年06月"));
    EXPECT_EQ(texts(), QStringList{u("临时文件未找到!")});
    flushDeletes();
    EXPECT_FALSE(backup::forms::FrmSChuLLoaded());
}

TEST_F(BackupWindow, DeleteThenRestoreBringsTheRowsBack) {
    core::SharedState& s = core::shared();
    run(1, u("2024年06月"));
    flushDeletes();
    const QList<db::Row> before = main().query("SELECT * FROM TestData ORDER BY rowid");

    // 否 changes nothing and leaves the window open. The question names the
    // storehouse whose month goes, by its StoreHouse name.
    main().exec("INSERT INTO StoreHouse (HouseNo, HouseName) VALUES (1, '1号仓')");
    dialogs().messages.clear();
    dialogs().messageAnswers = {MsgResult::No};
    run(3, u("2024年06月"));
    EXPECT_EQ(dialogs().messages.at(0).title, u("注意!"));
    EXPECT_EQ(texts(), QStringList{u("你是否确定要删除该月数据!\n仓号：1号仓  月份：2024年06月")});
    EXPECT_EQ(rows(), 5);
    flushDeletes();
    EXPECT_TRUE(backup::forms::FrmSChuLLoaded());
    backup::forms::unloadFrmSChuL();
    flushDeletes();

    // 是 deletes the current storehouse's month only; the shared
    // measurements come back unsorted.
    dialogs().messageAnswers = {MsgResult::Yes};
    run(3, u("2024年06月"));
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(rows("HouseNo = 2"), 2);
    EXPECT_EQ(s.data.RsTestData->recordCount(), 3);
    EXPECT_EQ(s.data.RsTestData->sort(), "");
    flushDeletes();

    s.data.RsTestData->setSort("TestDate");
    dialogs().messages.clear();
    run(2, u("2024年06月"));
    EXPECT_EQ(texts(), QStringList{u("数据恢复完毕！")});
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(s.data.RsTestData->recordCount(), 5);
    EXPECT_EQ(s.data.RsTestData->sort(), "TestDate");
    const QList<db::Row> after = main().query("SELECT * FROM TestData ORDER BY HouseNo, TestDate");
    ASSERT_EQ(after.size(), 5);
    EXPECT_EQ(after[1][1], QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
    EXPECT_EQ(after[1][7].toByteArray().size(), 1024);
    EXPECT_EQ(after[1][10].toString().trimmed(), u("正常"));
    flushDeletes();

    // The month is complete now: a second restore appends nothing.
    run(2, u("2024年06月"));
    EXPECT_EQ(rows(), 5);
}

TEST_F(BackupWindow, RestoreOfAMissingOrBadFileChangesNothing) {
    writeAll(monthFile(u("2024年06月")), {});
    backup::FrmSChuL& w = open(2);
    QFile::remove(monthFile(u("2024年06月")));  // gone while the window is up
    w.Command1->click();
    EXPECT_EQ(texts(), QStringList{u("此月数据没有备份！")});
    EXPECT_EQ(rows(), 5);
    flushDeletes();
    EXPECT_FALSE(backup::forms::FrmSChuLLoaded());

    writeAll(monthFile(u("2024年04月")), QByteArray(1224 + 100, ' '));
    dialogs().messages.clear();
    run(2, u("2024年04月"));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_TRUE(texts()[0].contains(u("2024年04月cwsj.sbf"))) << texts()[0].toStdString();
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // One record more than two storehouses can have in March, as a sparse
    // file: refused by its size.
    const qint64 records = 2 * 31 * backup::month::kRowsPerHouseAndDay + 1;
    {
        QFile f(monthFile(u("2024年03月")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(records * 1224));
    }
    dialogs().messages.clear();
    run(2, u("2024年03月"));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_TRUE(texts()[0].contains(QString::number(records))) << texts()[0].toStdString();
    EXPECT_EQ(rows(), 5);
    QFile::remove(monthFile(u("2024年03月")));
}

// A file that is no month backup is told in the keeper's words: which record
// and which field, never the column's name or the bytes it holds, and an
// empty file is not reported as a restore.
TEST_F(BackupWindow, RestoreOfAFileThatIsNoMonthBackupSaysWhyAndRestoresNothing) {
    QByteArray badNumber = testsupport::garbageBytes(2 * 1224);
    badNumber.replace(0, 40,
                      QByteArray("3").leftJustified(20, ' ') +
                          QByteArray("2024-4-1 10:00:00").leftJustified(20, ' '));
    // A sound record but for its weather: bytes of no GBK text, which would
    // show as "€???□□" wherever the row is shown.
    backup::sbf::MonthRow row;
    row.houseNo = 1;
    row.testDate = QDateTime(QDate(2024, 4, 3), QTime(10, 0));
    QByteArray badWeather = backup::sbf::buildRecord(row, 512);
    badWeather.replace(1164, 6, QByteArray("\x80\xFF\xFE\xFF\x01\x02", 6));
    // A record of another month; one whose 仓温 is infinite.
    backup::sbf::MonthRow stray = row;
    stray.testDate = QDateTime(QDate(1990, 1, 1), QTime(10, 0));
    backup::sbf::MonthRow infinite = row;
    infinite.numbers[0] = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"random bytes", testsupport::garbageBytes(3 * 1224),
         "的第1条记录中的仓号无法识别，该文件不是本库的月备份或已经损坏，没有恢复任何数据。"},
        {"a garbled number", badNumber,
         "的第1条记录中的仓温无法识别，该文件不是本库的月备份或已经损坏，没有恢复任何数据。"},
        {"0 bytes", {}, "是空的（0字节），其中没有任何记录，没有恢复任何数据。"},
        {"weather not GBK", badWeather,
         "的第1条记录中的天气无法识别，该文件不是本库的月备份或已经损坏，没有恢复任何数据。"},
        {"another month's record",
         backup::sbf::buildRecord(row, 512) + backup::sbf::buildRecord(stray, 512),
         "的第2条记录中的检测时间（1990-1-1 10:00:00）不在2024年04月内，"
         "该文件不是2024年04月的月备份或已经损坏，没有恢复任何数据。"},
        {"an infinite figure", backup::sbf::buildRecord(infinite, 512),
         "的第1条记录中的仓温不是有效的测量值，该文件不是本库的月备份或已经损坏，没有恢复任何数据"
         "。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(backupFolder).filePath(u("2024年04月CWSJ.sbf"));
        writeAll(path, c.bytes);
        dialogs().messages.clear();
        run(2, u("2024年04月"));
        ASSERT_EQ(dialogs().messages.size(), 1u);
        // The file as it lies on disk, then the cause: nothing of its bytes.
        EXPECT_EQ(texts()[0], u("备份文件") + QDir::toNativeSeparators(path) + u(c.says));
        EXPECT_EQ(rows(), 5);
        flushDeletes();
        EXPECT_FALSE(backup::forms::FrmSChuLLoaded());
        QFile::remove(path);
    }
}

// The texts of a month file come back as the station wrote them: Chinese,
// ASCII, empty, each blank-padded to its field.
TEST_F(BackupWindow, RestoreKeepsTheRecordsTexts) {
    backup::sbf::MonthRow row;
    row.houseNo = 1;
    row.testDate = QDateTime(QDate(2024, 4, 3), QTime(10, 0));
    row.tianQ = u("多云");
    row.jianCR = u("Li Si");
    writeAll(monthFile(u("2024年04月")), backup::sbf::buildRecord(row, 512));
    run(2, u("2024年04月"));
    EXPECT_EQ(texts(), QStringList{u("数据恢复完毕！")});
    const QList<db::Row> back =
        main().query("SELECT TianQ, JianCR, JianYi FROM TestData WHERE TestDate < '2024-05-01'");
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0][0].toString(), u("多云").leftJustified(18));  // 20 bytes in GBK
    EXPECT_EQ(back[0][1].toString(), u("Li Si").leftJustified(20));
    EXPECT_EQ(back[0][2].toString(), QString(20, QLatin1Char(' ')));
}

TEST_F(BackupWindow, RestoreIntoAnEmptyTable) {
    run(1, u("2024年06月"));
    flushDeletes();
    main().exec("DELETE FROM TestData");
    core::shared().data.RsTestData->requery();
    run(2, u("2024年06月"));
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(core::shared().data.RsTestData->recordCount(), 3);
}

TEST_F(BackupWindow, ConfigurationRoundTrip) {
    const auto before = configRows();
    backup::FrmSChuL& w = open(4);
    w.Command1->click();
    EXPECT_EQ(texts(), QStringList{u("数据保存完毕!")});
    EXPECT_EQ(dialogs().messages[0].title, u("注意!"));
    flushDeletes();
    EXPECT_TRUE(backup::forms::FrmSChuLLoaded()) << "the window stays open after a backup";
    EXPECT_EQ(readAll(QDir(backupFolder).filePath("CwPz.mdb")), readAll(stationPath("CwPz.mdb")));
    backup::forms::unloadFrmSChuL();
    flushDeletes();

    main().exec("DELETE FROM BuildType");
    main().exec("UPDATE StoreHouse SET HouseName = 'x'");
    core::shared().data.RsStoreHouse->requery();
    dialogs().messages.clear();
    run(5);
    EXPECT_EQ(texts(), QStringList{u("恢复完毕,请重新启动测温软件!")});
    EXPECT_EQ(configRows(), before);
    core::shared().data.RsStoreHouse->moveFirst();
    EXPECT_EQ(core::shared().data.RsStoreHouse->field("HouseName").toString(), u("1号仓"));
    flushDeletes();
    EXPECT_FALSE(backup::forms::FrmSChuLLoaded());
}

TEST_F(BackupWindow, ConfigurationRestoreRefusals) {
    const auto before = main().query("SELECT * FROM BuildInfor");
    // No file in the backup folder: the window stays open.
    backup::FrmSChuL& w = open(5);
    w.Command1->click();
    EXPECT_EQ(texts(), QStringList{u("%1文件夹没有所选配置文件,请核对是否为该文件夹!")
                                       .arg(QDir::toNativeSeparators(backupFolder))});
    flushDeletes();
    EXPECT_TRUE(backup::forms::FrmSChuLLoaded());
    backup::forms::unloadFrmSChuL();
    flushDeletes();

    // A file that is not a configuration database: refused, nothing changed.
    const QByteArray stationConfig = readAll(stationPath("CwPz.mdb"));
    writeAll(QDir(backupFolder).filePath("cwpz.MDB"), "not a database");
    dialogs().messages.clear();
    run(5);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_TRUE(texts()[0].contains("cwpz.MDB")) << texts()[0].toStdString();
    EXPECT_EQ(main().query("SELECT * FROM BuildInfor"), before);
    EXPECT_EQ(readAll(stationPath("CwPz.mdb")), stationConfig);

    // Configuration backup without its file in the station folder.
    QFile::remove(stationPath("CwPz.mdb"));
    dialogs().messages.clear();
    run(4);
    EXPECT_EQ(texts(), QStringList{u("配置文件未找到!")});
    flushDeletes();
    EXPECT_FALSE(backup::forms::FrmSChuLLoaded());
}

TEST_F(BackupWindow, ConfigurationCopiesTheStationCannotRunOnChangeNothing) {
    // A sound copy to spoil, made by the window's own backup.
    run(4);
    backup::forms::unloadFrmSChuL();
    flushDeletes();
    const QString copy = QDir(backupFolder).filePath("CwPz.mdb");
    const QByteArray sound = readAll(copy);
    const struct {
        const char* name;
        std::function<void()> spoil;
        const char* says;
    } cases[] = {
        {"the station's unfilled file",
         [&] {
             QFile::remove(copy);
             core::createConfigBackupFile(copy);
         },
         "表BuildInfor没有数据，恢复后测温系统将没有仓房"},
        {"no depot name",
         [&] { db::Connection::open(copy, QString())->exec("DELETE FROM StoreName"); },
         "表StoreName没有数据，恢复后测温软件将无法启动"},
        {"grid of 32767",
         [&] {
             db::Connection::open(copy, QString())
                 ->exec("UPDATE BuildInfor SET BudianLong = 32767, BudianWidth = 32767");
         },
         "仓房布点中仓编号1的“长/圈数”（表BuildInfor第1行BudianLong列）"
         "的值“32767”不是1到512的整数"},
        {"a trigger",
         [&] {
             db::Connection::open(copy, QString())
                 ->exec(
                     "CREATE TRIGGER empty AFTER INSERT ON WenSWz "
                     "BEGIN DELETE FROM StoreName; END");
         },
         "文件中有配置备份不会有的触发器"},
    };
    for (const auto& c : cases) {
        writeAll(copy, sound);
        c.spoil();
        const QByteArray database = readAll(station.databasePath());
        const QByteArray stationConfig = readAll(stationPath("CwPz.mdb"));
        dialogs().messages.clear();
        run(5);
        ASSERT_EQ(dialogs().messages.size(), 1u) << c.name;
        EXPECT_TRUE(texts()[0].contains(u(c.says))) << c.name << ": " << texts()[0].toStdString();
        EXPECT_EQ(readAll(station.databasePath()), database) << c.name;
        EXPECT_EQ(readAll(stationPath("CwPz.mdb")), stationConfig) << c.name;
        EXPECT_GT(core::shared().data.RsStoreName->recordCount(), 0) << c.name;
        flushDeletes();
        EXPECT_FALSE(backup::forms::FrmSChuLLoaded()) << c.name;
    }

    // A sound copy whose writing fails is rolled back and told in the
    // keeper's words, not the database library's.
    writeAll(copy, sound);
    const auto before = main().query("SELECT * FROM StoreName");
    main().exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON StoreName "
        "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    dialogs().messages.clear();
    run(5);
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts()[0].startsWith(u("配置未能恢复，数据库未作改动。\n\n")))
        << texts()[0].toStdString();
    EXPECT_TRUE(texts()[0].contains(u("数据库拒绝了这次写入"))) << texts()[0].toStdString();
    EXPECT_EQ(main().query("SELECT * FROM StoreName"), before);
}

// The tables restored, the station's own configuration file could not be
// made anew: the keeper is told so, not that all went well.
TEST_F(BackupWindow, ConfigurationRestoreTellsWhenTheStationsFileIsNotKept) {
    run(4);
    backup::forms::unloadFrmSChuL();
    flushDeletes();
    const QList<db::Row> before = configRows();
    main().exec("DELETE FROM BuildType");
    // A folder where the station keeps its configuration file.
    const QString kept = stationPath("CwPz.mdb");
    ASSERT_TRUE(QFile::remove(kept));
    ASSERT_TRUE(QDir().mkdir(kept));
    dialogs().messages.clear();
    run(5);
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts()[0].startsWith(u("配置已恢复，但无法把配置文件复制到") +
                                      QDir::toNativeSeparators(kept) + u("：")))
        << texts()[0].toStdString();
    EXPECT_TRUE(texts()[0].endsWith(u("。请重新启动测温软件！"))) << texts()[0].toStdString();
    EXPECT_EQ(configRows(), before);
    EXPECT_TRUE(QFileInfo(kept).isDir());
    flushDeletes();
    EXPECT_FALSE(backup::forms::FrmSChuLLoaded());
}

// The most the station can hold, every text as long as its column takes:
// 352 storehouses, 11 on each of the 32 units,
// 16 splitters each, the 32 units' parameters. The keeper's own backup of it
// restores.
TEST_F(BackupWindow, TheLargestConfigurationTheStationHoldsRestores) {
    main().exec(
        "DELETE FROM BuildInfor; DELETE FROM BuildType; DELETE FROM StoreHouse; "
        "DELETE FROM WenSWz; DELETE FROM CanShuB");
    {
        db::Transaction tx(main());
        for (int k = 1; k <= backup::config::kMaxStorehouses; ++k) {
            demo::HouseSpec h;
            h.no = k;
            h.name = QString::number(k);
            h.unit = k <= backup::config::kMaxStorehousesPerUnit ? 1 : (k - 12) % 31 + 2;
            h.rows = 4, h.cols = 4, h.layers = 15;             // 240 points on 16 splitters
            h.waiWS = k == 1 || (k >= 12 && k <= 42) ? 1 : 0;  // the first of each unit
            h.neiWS = 1;
            demo::addStorehouse(main(), h);
        }
        tx.commit();
    }
    const QString longest(core::kTextColumnSize, QChar(0x4ED3));  // 仓, 3 bytes each
    for (const QString& table : backup::config::configOrder()) {
        const QStringList columns = main().columnsOf(table);
        const QStringList types = main().declaredTypesOf(table);
        for (int k = 0; k < columns.size(); ++k)
            // 定时测温时间 holds a time of day, not any text.
            if (db::columnTypeOf(types[k]) == db::ColumnType::Text && columns[k] != "ScheduleTime")
                main().exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, columns[k]),
                            {longest});
    }
    // A name stays one storehouse's, the same in both tables.
    main().exec("UPDATE BuildInfor SET HouseNo = printf('%03d', HouseNu) || substr(?, 4)",
                {longest});
    main().exec("UPDATE StoreHouse SET HouseName = printf('%03d', HouseNo) || substr(?, 4)",
                {longest});
    ASSERT_EQ(main().scalar("SELECT COUNT(*) FROM BuildType").toInt(),
              backup::config::kMaxStorehouses * 16);
    ASSERT_EQ(main().scalar("SELECT COUNT(*) FROM CanShuB").toInt(), 32);
    const QList<db::Row> before = configRows();

    run(4);
    EXPECT_EQ(texts(), QStringList{u("数据保存完毕!")});
    backup::forms::unloadFrmSChuL();
    flushDeletes();
    main().exec("DELETE FROM BuildType; UPDATE CanShuA SET Operator = 'x'");
    dialogs().messages.clear();
    run(5);
    EXPECT_EQ(texts(), QStringList{u("恢复完毕,请重新启动测温软件!")});
    EXPECT_TRUE(configRows() == before);
}

// The writer and the reader are let go later than their work ends; the work
// file must be closed by then, since the next step opens it again.
TEST_F(BackupWindow, BackupThenRestoresInARowMergeAndLeaveTheWorkFileClosed) {
    const QString work = stationPath("cwsj.mdb");
    run(1, u("2024年06月"));
    EXPECT_EQ(openFilesOf(work), "") << "after the backup";
    EXPECT_EQ(readAll(monthFile(u("2024年06月"))).size(), 3 * 1224);

    main().exec("DELETE FROM TestData WHERE TestDate >= '2024-06-01' AND TestDate < '2024-07-01'");
    ASSERT_EQ(rows(), 2);
    run(2, u("2024年06月"));
    EXPECT_EQ(openFilesOf(work), "") << "after the first restore";
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(rows("HouseNo = 2"), 2);

    // A second restore straight after, the first reader not yet let go: it
    // reads the file afresh and merges what is missing again.
    main().exec("DELETE FROM TestData WHERE HouseNo = 2 AND TestDate < '2024-07-01'");
    ASSERT_EQ(rows(), 4);
    run(2, u("2024年06月"));
    EXPECT_EQ(openFilesOf(work), "") << "after the second restore";
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(rows("HouseNo = 2 AND TestDate < '2024-07-01'"), 1);
    EXPECT_EQ(core::shared().data.RsTestData->recordCount(), 5);
    EXPECT_EQ(
        texts(),
        QStringList({u("数据备份已成功在%1文件夹里！").arg(QDir::toNativeSeparators(backupFolder)),
                     u("数据恢复完毕！"), u("数据恢复完毕！")}));

    // Nothing holds the work file: it can be taken away and put back.
    flushDeletes();
    EXPECT_FALSE(backup::forms::dattomdbLoaded());
    const QByteArray bytes = readAll(work);
    ASSERT_TRUE(QFile::remove(work));
    writeAll(work, bytes);
    auto reopened = db::Connection::open(work, QString());
    reopened->exec("PRAGMA locking_mode = EXCLUSIVE");
    reopened->exec("BEGIN EXCLUSIVE");
    reopened->exec("COMMIT");
}

TEST_F(BackupWindow, WriterAndReaderWindows) {
    {
        backup::forms::mdbtodatSlot().variables() = {u("2024年06月"), 512, backupFolder};
        backup::mdbtodat& w = backup::forms::mdbtodat();
        EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(w.size(), QSize(272, 91));
        EXPECT_EQ(w.Label1->text(), u("数据备份中"));
        EXPECT_EQ(w.Label1->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_EQ(w.Timer1.interval(), 1);
        EXPECT_TRUE(w.Timer1.isActive());
        EXPECT_TRUE(w.yayn());
        QDir(backupFolder).removeRecursively();
        EXPECT_FALSE(w.yayn());
        w.Timer1.stop();  // looked at, not run
        backup::forms::unloadmdbtodat();
    }
    {
        backup::forms::dattomdbSlot().variables() = {u("2024年06月"), 512, backupFolder, 1};
        backup::dattomdb& r = backup::forms::dattomdb();
        EXPECT_EQ(r.size(), QSize(263, 91));
        EXPECT_EQ(r.Label1->text(), u("数据恢复中"));
        EXPECT_EQ(r.Label1->palette().color(QPalette::WindowText), QColor(Qt::blue));
        r.Timer1.stop();
        backup::forms::unloaddattomdb();
    }
    flushDeletes();
    // Without the work file the reader cannot load: the restore ends with
    // the error and merges nothing.
    QDir().mkpath(backupFolder);
    writeAll(monthFile(u("2024年06月")), {});
    QFile::remove(stationPath("cwsj.mdb"));
    run(2, u("2024年06月"));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_TRUE(texts()[0].contains("CWSJ.mdb", Qt::CaseInsensitive)) << texts()[0].toStdString();
    EXPECT_EQ(rows(), 5);
    flushDeletes();
    EXPECT_FALSE(backup::forms::FrmSChuLLoaded());
}

TEST(BackupRegistration, OpensTheWindowForItsMode) {
    core::windows::openers().clear();
    backup::registerBackupWindows();
    for (auto id : {core::windows::WindowId::FrmSChuL, core::windows::WindowId::mdbtodat,
                    core::windows::WindowId::dattomdb})
        EXPECT_TRUE(core::windows::openers().canShowModal(id)) << int(id);
    core::windows::openers().clear();
}

// The main window follows the registration: restore at once, backup and
// delete once a measurement is shown.
class BackupMenus : public mainwin::StationTest {};

TEST_F(BackupMenus, MainWindowItemsFollowTheRegistration) {
    core::Form1& f = core::forms::Form1();
    for (QAction* a : {f.sys32, f.button("bf"), f.button("hf")}) EXPECT_FALSE(a->isEnabled());
    backup::registerBackupWindows();
    for (QAction* a : {f.sys32, f.button("bf"), f.button("hf")})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    for (QAction* a : {f.sys33, f.sys34}) EXPECT_FALSE(a->isEnabled());
}
