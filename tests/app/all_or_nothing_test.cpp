// Window actions that write, each made to fail midway: by a row another
// program changed after the window read it, by a trigger that refuses a later
// statement, by a page limit that makes the disk "full", or by a file the
// station may only read. Every table is then as it was, the shared recordsets
// hold what the file holds, and the keeper is told what was not done and
// why, in the keeper's words: never the statement or the engine's English.
// The same text is one line on standard error.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>

#include "backup/backup_windows.h"
#include "backup/windows/FrmSChuL.h"
#include "config/config_windows.h"
#include "config/widgets/SerialBox.h"
#include "config/windows/Form10.h"
#include "config/windows/Form13.h"
#include "config/windows/Form3.h"
#include "config/windows/Form4.h"
#include "config/windows/FormLQXX.h"
#include "config/windows/FrmWZ.h"
#include "core/core_windows.h"
#include "core/data/delivered_rows.h"
#include "core/dialogs/FormKmsz.h"
#include "core/windows/window_openers.h"
#include "measure/measure_windows.h"
#include "platform/db/db_failure.h"
#include "platform/dialogs.h"
#include "platform/one_line.h"
#include "platform/settings.h"
#include "settings/settings_windows.h"
#include "settings/windows/BaoJSZ.h"
#include "settings/windows/CanShuSZ.h"
#include "settings/windows/FrmTQ.h"
#include "settings/windows/SheZhiWS.h"
#include "tests/config/grain/grain_fixture.h"
#include "tests/support/event_pump.h"
#include "tests/support/keepers_words.h"

namespace {

using config::testing::kOpen;
using platform::MsgResult;

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// 1号仓 and 2号仓 as the layout editor writes them, on unit 1; 1号仓 with a
// closed batch, one in store and its current record, and two measurements in
// June 2024; the station's shared session open on the program's state.
class Depot : public ::testing::Test {
protected:
    void SetUp() override {
        st.clearGrain();
        st.grainRow("GrainInfo", QDate(2020, 6, 1), 400, QDate(2020, 1, 1));
        st.grainRow("GrainInfo", kOpen, 500, QDate(2021, 1, 1));
        st.grainRow("GrainInfoHS", {}, 500, QDate(2021, 1, 1));
        st.addTestData(1, QStringLiteral("2024-06-01 10:00:00"));
        st.addTestData(1, QStringLiteral("2024-06-02 10:00:00"));
        core::createMonthBackupFile(QDir(st.folder()).filePath(QStringLiteral("cwsj.mdb")));
        QDir().mkpath(backupDir.path());
        platform::Settings::instance().setOverride(platform::Settings::kBackupFolder,
                                                   backupDir.path());
        core::resetShared();
        core::SharedState& s = core::shared();
        st.openSession(s);
        s.UnitPoints = 512;
        s.CurHouseNo = 1;
        s.CurTestTime = u("2024年06月01日 10:00:00");
        s.GrainHouseNo = 1;
        config::registerConfigWindows();
        settings::registerSettingsWindows();
        // The date window answers 2024-05-01.
        core::windows::WindowHooks date;
        date.showModal = [] { core::shared().PickedDate = QStringLiteral("2024-05-01"); };
        core::windows::openers().registerWindow(core::windows::WindowId::FormLChuCang, date);
    }
    void TearDown() override {
        window.reset();
        settings::forms::unloadCanShuSZ();
        settings::forms::unloadBaoJSZ();
        settings::forms::unloadFrmTQ();
        settings::forms::unloadSheZhiWS();
        core::forms::unloadFormKmsz();
        backup::forms::unloadFrmSChuL();
        measure::forms::unloadFormjc();
        testsupport::flushDeletes();
        core::windows::openers().clear();
        core::resetShared();
    }

public:
    template <class W>
    W& open() {
        window = std::make_unique<W>();
        window->show();
        return static_cast<W&>(*window);
    }
    template <class W>
    W& shown() {
        return static_cast<W&>(*window);
    }
    db::Connection& session() { return *core::shared().data.MainDataEnv->conn; }
    // Runs 确定 of the backup window in `mode` on June 2024.
    void runBackup(int mode) {
        core::shared().BackupMode = static_cast<std::int16_t>(mode);
        backup::FrmSChuL& w = backup::forms::FrmSChuL();
        w.Combo1->setCurrentIndex(w.Combo1->findText(u("2024年06月")));
        w.Command1->click();
        testsupport::flushDeletes();
    }

    // Every row of every table, as another program reads the file.
    QString everyTable() {
        QString out;
        for (const db::Row& t : st.conn->query(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
            for (const db::Row& r : st.conn->query(
                     QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t[0].toString()))) {
                out += t[0].toString();
                for (const QVariant& v : r) out += QLatin1Char('|') + v.toString();
                out += QLatin1Char('\n');
            }
        return out;
    }
    // The rows a shared recordset holds and the rows of its table in the
    // file, each as a line of its typed values, in one order.
    static QStringList lines(const QList<db::Row>& rows) {
        QStringList out;
        for (const db::Row& r : rows) {
            QStringList v;
            for (const QVariant& x : r) v << x.toString();
            out << v.join(QLatin1Char('|'));
        }
        out.sort();
        return out;
    }
    static QList<db::Row> held(db::Recordset& rs) {
        QList<db::Row> rows;
        if (rs.bof() && rs.eof()) return rows;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            db::Row r;
            for (int i = 0; i < rs.fieldCount(); ++i) r << rs.field(i);
            rows << r;
        }
        return rows;
    }

    config::testing::GrainStation st;
    platform::ScopedScriptedDialogs scripted;
    QTemporaryDir backupDir;
    std::unique_ptr<QWidget> window;
};

// Another program's statement on the file, between the window's read and 保存.
std::function<void(Depot&)> otherProgram(const char* sql) {
    return [sql](Depot& d) { d.st.exec(QString::fromUtf8(sql)); };
}
// A trigger that refuses the statement it names (with WHEN, some of its rows).
std::function<void(Depot&)> refuse(const char* when) {
    return [when](Depot& d) {
        d.st.exec(QStringLiteral("CREATE TRIGGER refused %1 BEGIN SELECT RAISE(ABORT, "
                                 "'refused by trigger'); END")
                      .arg(QString::fromUtf8(when)));
    };
}

// The station's own connection may only read, as on a read-only medium or a
// file of another user: the database refuses every write.
void readOnly(Depot& d) {
    d.session().exec(QStringLiteral("PRAGMA query_only = 1"));
}

// The month restore's work file refuses the reader's writes into it.
void workFileRefuses(Depot& d) {
    db::Connection::open(QDir(d.st.folder()).filePath(QStringLiteral("cwsj.mdb")), QString())
        ->exec(QStringLiteral("CREATE TRIGGER refused BEFORE DELETE ON TestData BEGIN "
                              "SELECT RAISE(ABORT, 'refused by trigger'); END"));
}

// A backed-up month taken out of the station, to be restored.
void monthBackedUpAndDeleted(Depot& d) {
    d.runBackup(1);
    d.st.exec(QStringLiteral("DELETE FROM TestData"));
}

struct Action {
    const char* name;
    std::function<void(Depot&)> open;   // the window and the keeper's steps up to the save
    std::function<void(Depot&)> fault;  // what makes the save fail midway
    std::function<void(Depot&)> save;   // the keeper's last click
    const char* notDone;                // what the keeper is told was not done
    QString cause;                      // and why
};

const QString kChanged = db::kRowChangedText;
const QString kRefused = QStringLiteral("数据库拒绝了这次写入");
const QString kReadOnly = db::kReadOnlyText;
const QString kFull = db::kDiskFullText;

const std::vector<Action>& actions() {
    static const std::vector<Action> table{
        {"StorehouseRecord",  // 仓房设置: 保存 of a storehouse's record
         [](Depot& d) {
             auto& w = d.open<config::Form10>();
             w.Combo1[3]->setEditText(QStringLiteral("20.5"));
         },
         refuse("BEFORE UPDATE ON StoreHouse"),
         [](Depot& d) { d.shown<config::Form10>().Command3->click(); },
         "仓房信息未能保存，数据库未作改动。", kRefused},
        {"StorehouseRecordReadOnly",
         [](Depot& d) {
             auto& w = d.open<config::Form10>();
             w.Combo1[3]->setEditText(QStringLiteral("20.5"));
         },
         readOnly, [](Depot& d) { d.shown<config::Form10>().Command3->click(); },
         "仓房信息未能保存，数据库未作改动。", kReadOnly},
        {"GrainInto",  // 粮情管理: 入仓 over the batch in store
         [](Depot& d) {
             auto& w = d.open<config::FormLQXX>();
             w.CommandTJ->click();
             w.Combo2[3]->setEditText(QStringLiteral("900"));
         },
         refuse("BEFORE INSERT ON GrainInfoHS"),
         [](Depot& d) {
             d.scripted.dialogs.messageAnswers = {MsgResult::Yes};  // 此仓有在库粮食…
             d.shown<config::FormLQXX>().CommandBC->click();
         },
         "粮情信息未能保存，数据库未作改动。", kRefused},
        {"GrainTakeOut",  // 粮情管理: 出仓 of a part
         [](Depot& d) {
             auto& w = d.open<config::FormLQXX>();
             d.scripted.dialogs.messageAnswers = {MsgResult::No};  // 粮食是否全部出仓?
             w.Command1->click();
             w.Combo2[3]->setEditText(QStringLiteral("30"));
         },
         otherProgram("UPDATE GrainInfo SET GrainCount = 450 WHERE HouseNo = 1 "
                      "AND DateOfOut LIKE '2158%'"),
         [](Depot& d) { d.shown<config::FormLQXX>().CommandBC->click(); },
         "粮情信息未能保存，数据库未作改动。", kChanged},
        {"GrainCheck",  // 粮情管理: 检查 with a loss
         [](Depot& d) {
             auto& w = d.open<config::FormLQXX>();
             w.Commandjctj->click();
             w.Combo2[3]->setEditText(QStringLiteral("5"));
         },
         otherProgram("DELETE FROM GrainInfoHS WHERE HouseNo = 1"),
         [](Depot& d) { d.shown<config::FormLQXX>().CommandBC->click(); },
         "粮情信息未能保存，数据库未作改动。", kChanged},
        {"StorehouseAdd",  // 仓房布点: 添加 with its companion rows
         [](Depot& d) {
             auto& w = d.open<config::Form3>();
             w.CommADD->click();
             const char* boxes[] = {"新仓", "1", "1", "2", "3", "4"};
             for (int i = 0; i < 6; ++i) w.kszT[i]->setText(u(boxes[i]));
         },
         refuse("BEFORE INSERT ON GrainInfoHS"),
         [](Depot& d) { d.shown<config::Form3>().CommSAVE->click(); },
         "仓房未能添加，数据库未作改动。", kRefused},
        {"StorehouseChange",  // 仓房布点: 修改 of a storehouse moved to another unit meanwhile
         [](Depot& d) {
             auto& w = d.open<config::Form3>();
             w.CommUPDATE->click();
             w.kszT[0]->setText(u("北仓"));
         },
         otherProgram("UPDATE BuildInfor SET FenjiNo = 3 WHERE HouseNu = 1"),
         [](Depot& d) { d.shown<config::Form3>().CommSAVE->click(); },
         "仓房未能修改，数据库未作改动。", kChanged},
        {"StorehouseDelete",  // 仓房布点: 删除 of a storehouse renamed meanwhile
         [](Depot& d) { d.open<config::Form3>(); },
         otherProgram("UPDATE BuildInfor SET HouseNo = '甲仓' WHERE HouseNu = 1"),
         [](Depot& d) {
             d.scripted.dialogs.messageAnswers = {MsgResult::Yes};  // 确实要删除…
             d.shown<config::Form3>().CommDEL->click();
         },
         "仓房未能删除，数据库未作改动。", kChanged},
        {"StorehouseDeleteRenamedInStoreHouse",  // 仓房布点: 删除, its StoreHouse row renamed
         [](Depot& d) { d.open<config::Form3>(); },
         otherProgram("UPDATE StoreHouse SET HouseName = '1号仓B' WHERE HouseNo = 1"),
         [](Depot& d) {
             d.scripted.dialogs.messageAnswers = {MsgResult::Yes};  // 确实要删除…
             d.shown<config::Form3>().CommDEL->click();
         },
         "仓房未能删除，数据库未作改动。", kChanged},
        {"StorehouseDeleteGrainChanged",  // 仓房布点: 删除, its current grain record changed
         [](Depot& d) { d.open<config::Form3>(); },
         otherProgram("UPDATE GrainInfoHS SET GrainCount = 450 WHERE HouseNo = 1"),
         [](Depot& d) {
             d.scripted.dialogs.messageAnswers = {MsgResult::Yes};  // 确实要删除…
             d.shown<config::Form3>().CommDEL->click();
         },
         "仓房未能删除，数据库未作改动。", kChanged},
        {"StorehouseDeleteRowDeleted",  // 仓房布点: 删除 of a storehouse another program deleted
         [](Depot& d) { d.open<config::Form3>(); },
         otherProgram("DELETE FROM StoreHouse WHERE HouseNo = 1"),
         [](Depot& d) {
             d.scripted.dialogs.messageAnswers = {MsgResult::Yes};  // 确实要删除…
             d.shown<config::Form3>().CommDEL->click();
         },
         "仓房未能删除，数据库未作改动。", kChanged},
        {"StorehouseChangeRenamedInStoreHouse",  // 仓房布点: 修改, its StoreHouse row renamed
         [](Depot& d) {
             auto& w = d.open<config::Form3>();
             w.CommUPDATE->click();
             w.kszT[0]->setText(u("北仓"));
         },
         otherProgram("UPDATE StoreHouse SET HouseName = '1号仓B' WHERE HouseNo = 1"),
         [](Depot& d) { d.shown<config::Form3>().CommSAVE->click(); },
         "仓房未能修改，数据库未作改动。", kChanged},
        {"StorehouseAddReadOnly",
         [](Depot& d) {
             auto& w = d.open<config::Form3>();
             w.CommADD->click();
             const char* boxes[] = {"新仓", "1", "1", "2", "3", "4"};
             for (int i = 0; i < 6; ++i) w.kszT[i]->setText(u(boxes[i]));
         },
         readOnly, [](Depot& d) { d.shown<config::Form3>().CommSAVE->click(); },
         "仓房未能添加，数据库未作改动。", kReadOnly},
        {"Splitters",  // 分线器设置: the unit's BuildType rows replaced
         [](Depot& d) { d.open<config::Form4>(); },
         refuse("BEFORE DELETE ON BuildType WHEN OLD.HouseNo = 2"),
         [](Depot& d) { d.shown<config::Form4>().CommBC->click(); },
         "分线器设置未能保存，数据库未作改动。", kRefused},
        {"Serials",  // 传感器序列号: a splitter's Point rows replaced
         [](Depot& d) {
             auto& w = d.open<config::Form13>();
             w.Display(1, 1);
             config::SetSerialBox(*w.TextWZ[0], testsupport::sensor(1));
             config::SetSerialBox(*w.TextWZ[1], testsupport::sensor(2));
             w.CommBC->setEnabled(true);
         },
         refuse("BEFORE INSERT ON Point WHEN NEW.PointNo = 2"),
         [](Depot& d) { d.shown<config::Form13>().CommBC->click(); },
         "传感器序列号未能保存，数据库未作改动。", kRefused},
        {"PlanPositions",  // 位置调整: 确定 after a storehouse was deleted meanwhile
         [](Depot& d) {
             auto& w = d.open<config::FrmWZ>();
             w.Picture1_DragDrop(0, QPoint(3000, 2000));
         },
         otherProgram("DELETE FROM BuildInfor WHERE HouseNu = 2"),
         [](Depot& d) { d.shown<config::FrmWZ>().Image1_Click(); },
         "位置未能保存，数据库未作改动。", kChanged},
        {"MeasuringSettings",  // 测温参数设置: 应用 over the settings row, unit and wiring
         [](Depot&) {
             auto& w = settings::forms::CanShuSZ();
             w.Combo1->setCurrentIndex(0);
             const std::pair<QLineEdit*, const char*> typed[] = {
                 {w.Text2, "1"}, {w.Text3, "10"}, {w.Text5, "1"}, {w.Text6, "256"}};
             for (const auto& [box, text] : typed) {
                 box->setText(QString::fromLatin1(text));
                 emit box->textEdited(box->text());
             }
         },
         refuse("BEFORE UPDATE ON WenSWz"),
         [](Depot&) { settings::forms::CanShuSZ().Command1->click(); },
         "检测设置未能保存，数据库未作改动。", kRefused},
        {"MonthDelete",  // 数据删除 of a month
         [](Depot&) {},
         refuse("BEFORE DELETE ON TestData WHEN OLD.TestDate > '2024-06-01 12:00:00'"),
         [](Depot& d) {
             d.scripted.dialogs.messageAnswers = {MsgResult::Yes};  // 你是否确定要删除该月数据!
             d.runBackup(3);
         },
         "数据未能删除，数据库未作改动。", kRefused},
        {"MonthRestore",  // 数据恢复 of a backed-up month, the disk full midway
         [](Depot& d) {
             d.runBackup(1);
             d.st.exec(QStringLiteral("DELETE FROM TestData"));
             // No free page left for the restored rows to reuse.
             d.st.exec(QStringLiteral("VACUUM"));
         },
         [](Depot& d) {
             const QVariant pages = d.session().scalar(QStringLiteral("PRAGMA page_count"));
             d.session().exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages.toInt()));
         },
         [](Depot& d) { d.runBackup(2); }, "数据未能恢复，数据库未作改动。", kFull},
        {"MonthRestoreReadOnly", monthBackedUpAndDeleted, readOnly,
         [](Depot& d) { d.runBackup(2); }, "数据未能恢复，数据库未作改动。", kReadOnly},
        {"MonthRestoreWorkFileRefused",  // the reader fails before the merge
         monthBackedUpAndDeleted, workFileRefuses, [](Depot& d) { d.runBackup(2); },
         "数据未能恢复，数据库未作改动。", kRefused},
        {"MonthDeleteReadOnly", [](Depot&) {}, readOnly,
         [](Depot& d) {
             d.scripted.dialogs.messageAnswers = {MsgResult::Yes};  // 你是否确定要删除该月数据!
             d.runBackup(3);
         },
         "数据未能删除，数据库未作改动。", kReadOnly},
        {"AlarmLimitsReadOnly",  // 报警设置: 应用 of a storehouse's limits
         [](Depot&) { settings::forms::BaoJSZ().Command3->click(); },  // 缺省
         readOnly, [](Depot&) { settings::forms::BaoJSZ().Command1->click(); },
         "报警设置未能保存，数据库未作改动。", kReadOnly},
        {"WeatherReadOnly",  // 天气情况: 确定
         [](Depot&) { settings::forms::FrmTQ().Combo1->setEditText(QStringLiteral("李四")); },
         readOnly, [](Depot&) { settings::forms::FrmTQ().Image1_Click(); },
         "天气情况未能保存，数据库未作改动。", kReadOnly},
        {"AnalysisReadOnly",  // 分析设置: 确定
         [](Depot&) {
             settings::forms::SheZhiWS().Text1->setText(QStringLiteral("10"));
             settings::forms::SheZhiWS().Text2->setText(QStringLiteral("24"));
         },
         readOnly, [](Depot&) { settings::forms::SheZhiWS().Command1->click(); },
         "分析设置未能保存，数据库未作改动，新的设置只在本次运行中有效。", kReadOnly},
        {"DepotNameReadOnly",  // 库名设置: 修改
         [](Depot&) { core::forms::FormKmsz().Text1->setText(QStringLiteral("北库")); }, readOnly,
         [](Depot&) { core::forms::FormKmsz().Command1->click(); },
         "库名未能保存，数据库未作改动。", kReadOnly},
    };
    return table;
}

class AllOrNothing : public Depot, public ::testing::WithParamInterface<size_t> {};

TEST_P(AllOrNothing, AFailureMidwayLeavesEveryTableAsItWasAndIsTold) {
    const Action& a = actions()[GetParam()];
    a.open(*this);
    a.fault(*this);
    const QString before = everyTable();
    scripted.dialogs.messages.clear();
    ::testing::internal::CaptureStderr();
    a.save(*this);
    const QStringList errorLines =
        QString::fromStdString(::testing::internal::GetCapturedStderr()).split(QLatin1Char('\n'));

    EXPECT_EQ(everyTable().toStdString(), before.toStdString());
    // Told once, last (a question of the save may come before).
    const QStringList told = scripted.dialogs.texts();
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.filter(u(a.notDone)).size(), 1) << told.join('\n').toStdString();
    EXPECT_TRUE(told.last().startsWith(u(a.notDone))) << told.last().toStdString();
    EXPECT_TRUE(told.last().contains(a.cause)) << told.last().toStdString();
    // The file named is the station's, or the month restore's work file.
    EXPECT_TRUE(testsupport::inKeepersWords(
        told.last(), {st.conn->path(), QDir(st.folder()).filePath(QStringLiteral("cwsj.mdb"))}));
    // On standard error too: the same text, one line.
    EXPECT_EQ(errorLines.filter(QStringLiteral("orva: ")),
              QStringList{QStringLiteral("orva: ") + platform::oneLine(told.last())})
        << errorLines.join('\n').toStdString();
    // Nothing said before it claims the work done.
    for (const char* success : {"完毕", "成功"})
        EXPECT_TRUE(told.filter(u(success)).isEmpty()) << told.join('\n').toStdString();
    // No shared recordset claims a row the file does not hold.
    core::SharedState& s = core::shared();
    for (const core::RecordsetPtr& rs :
         {s.data.RsBuildInfor, s.data.RsBuildType, s.data.RsStoreHouse, s.data.RsCanShuA,
          s.data.RsCanShuB, s.data.RsBaoJinSZ, s.data.RsTFCon, s.data.RsWenSWz, s.data.RsGrainInfo,
          s.data.RsGrainInfoHS})
        EXPECT_EQ(lines(held(*rs)),
                  lines(st.conn->query(
                      QStringLiteral("SELECT * FROM \"%1\"").arg(rs->source().trimmed()))))
            << rs->source().toStdString();
}

INSTANTIATE_TEST_SUITE_P(WindowActions, AllOrNothing, ::testing::Range(size_t(0), actions().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                             return std::string(actions()[i.param].name);
                         });

}  // namespace
