#include "backup/windows/FrmSChuL.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "backup/backup_windows.h"
#include "backup/config/config_copy.h"
#include "backup/config/config_restore.h"
#include "backup/files/backup_folder.h"
#include "backup/month/month_file.h"
#include "backup/month/month_lists.h"
#include "backup/month/month_records.h"
#include "backup/month/work_table.h"
#include "backup/texts/backup_texts.h"
#include "backup/windows/dattomdb.h"
#include "backup/windows/mdbtodat.h"
#include "core/state/shared_state.h"
#include "core/values/unit_type.h"
#include "core/windows/guarded_application.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_openers.h"
#include "core/windows/window_slot.h"
#include "platform/db/db_failure.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/station_folder.h"
#include "platform/wait_cursor.h"

namespace backup {

namespace {

db::Connection& mainConnection(core::SharedState& s) {
    if (!s.data.MainDataEnv || !s.data.MainDataEnv->conn)
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("数据库未打开"));
    return *s.data.MainDataEnv->conn;
}

std::shared_ptr<db::Connection> openIfPresent(const QString& path) {
    if (!QFileInfo(path).isFile()) return nullptr;
    return db::Connection::open(path, QString());
}

// A refusal of the window's own, told as it stands: a copy that fails its
// check, a folder or a file copy that failed.
struct Refusal {
    QString text;
};

}  // namespace

FrmSChuL::FrmSChuL(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      s_(core::shared()),
      backupFolder_(platform::Settings::instance().backupFolder()) {
    namespace twips = core::windows::twips;
    setObjectName(QStringLiteral("FrmSChuL"));
    setWindowTitle(QStringLiteral("备份"));
    twips::fixedSize(this, 5250, 2490);

    Label1 = twips::label(this, QStringLiteral("请选择年月:"), 1320, 480, 1335, 375);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f1(QStringLiteral("宋体"));
    f1.setPointSizeF(10.5);
    f1.setBold(true);
    f1.setItalic(true);
    Label1->setFont(f1);
    Combo1 = twips::combo(this, 2880, 480, 1575, 300);  // not editable: the keeper only picks
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    // The hint's two lines (1080 to 1575) cannot hold a long backup folder:
    // its box grows around the same middle into the free band between the
    // month row and the buttons, so the text stands where it did and gets a
    // third line; what still does not fit cuts the folder in its middle.
    Label2 = new core::windows::HintLabel(this);
    twips::place(Label2, 720, 900, 3855, 855);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont f2(QStringLiteral("宋体"));
    f2.setPointSizeF(10.5);
    Label2->setFont(f2);
    Command1 = twips::button(this, QStringLiteral("确定"), 1320, 1800, 975, 375);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = twips::button(this, QStringLiteral("取消"), 2760, 1800, 1095, 375);
    Command2->setObjectName(QStringLiteral("Command2"));
    connect(Command1, &QPushButton::clicked, this, &FrmSChuL::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmSChuL::Command2_Click);
    twips::centreOnScreen(this);

    const int mode = s_.BackupMode;
    Label1->setVisible(mode < 4);
    Combo1->setVisible(mode < 4);
    setWindowTitle(texts::caption(mode));
    Label2->setHint(texts::hint(mode, backupFolder_), files::folderText(backupFolder_));
    if (mode == 2) {
        for (const QString& m : files::restoreMonths(backupFolder_)) addMonth(m);
        Combo1->setCurrentIndex(Combo1->count() ? 0 : -1);  // the earliest month
    } else if (mode == 1 || mode == 3) {
        FillMonthList();
    }
}

FrmSChuL::~FrmSChuL() = default;

void FrmSChuL::addMonth(const QString& month) {
    if (Combo1->findText(month) >= 0) return;
    int at = 0;
    while (at < Combo1->count() && Combo1->itemText(at) < month) ++at;
    Combo1->insertItem(at, month);
}

void FrmSChuL::FillMonthList() {
    Combo1->clear();
    try {
        // A backup copies every storehouse, so it lists every measured month;
        // a delete removes only the current storehouse's rows.
        const std::optional<int> house =
            s_.BackupMode == 3 ? std::optional<int>(s_.CurHouseNo) : std::nullopt;
        const QStringList months = month::measuredMonths(mainConnection(s_), house);
        for (const QString& m : months) addMonth(m);
        Combo1->setCurrentIndex(Combo1->findText(month::defaultMonth(months, s_.CurTestTime)));
    } catch (const db::DbError& e) {
        platform::msgBox(db::failureText(e));
    }
}

void FrmSChuL::Command2_Click() {
    core::windows::unloadForm(this);
}

void FrmSChuL::reject() {
    Command2_Click();
}

std::shared_ptr<db::Connection> FrmSChuL::beifen() {
    auto work = openIfPresent(platform::stationFile(QString::fromLatin1(month::kWorkFileName)));
    if (!work) {
        platform::msgBox(texts::workFileMissing());
        Command2_Click();
    }
    return work;
}

std::shared_ptr<db::Connection> FrmSChuL::OpenConfigTables() {
    auto config =
        openIfPresent(platform::stationFile(QString::fromLatin1(config::kConfigFileName)));
    if (!config) {
        platform::msgBox(texts::configFileMissing());
        Command2_Click();
    }
    return config;
}

void FrmSChuL::Command1_Click() {
    try {
        // A month file's records are as long as the unit type makes them: with
        // a type no window takes, nothing is backed up (a file that would
        // drop the readings never replaces a good one) nor read back.
        if (s_.BackupMode == 1 || s_.BackupMode == 2)
            if (const auto points = core::values::storedPoints(s_); !points.ok())
                throw Refusal{texts::unitTypeRefused(s_.BackupMode, points.refusal)};
        switch (s_.BackupMode) {
            case 1:
                monthBackup();
                break;
            case 2:
                monthRestore();
                break;
            case 3:
                monthDelete();
                break;
            case 4:
                configBackup();
                break;
            case 5:
                configRestore();
                break;
            default:
                Command2_Click();
                break;
        }
    } catch (const Refusal& r) {
        platform::msgBox(r.text);
        Command2_Click();
    } catch (const std::exception& e) {
        // A write the database refused (the station's file or the work file),
        // a writer or reader that could not load: what was not done, then why.
        core::windows::showFailure(texts::notDone(s_.BackupMode), e);
        Command2_Click();
    }
}

void FrmSChuL::monthBackup() {
    db::Connection& main = mainConnection(s_);
    if (main.scalar(QStringLiteral("SELECT COUNT(*) FROM TestData")).toInt() == 0) return;
    auto work = beifen();
    if (!work) return;
    const QString month = Combo1->currentText();
    if (const QString wrong = month::monthRecordRefusal(main, month, s_.UnitPoints);
        !wrong.isEmpty())
        throw Refusal{texts::recordRefused(wrong)};
    month::copyMonthToWork(main, *work, month, s_.UnitPoints);
    work.reset();
    {
        platform::WaitCursor busy;
        hide();
        // A writer loaded afresh; it closes the work file when its work ends.
        core::windows::showAfresh(forms::mdbtodatSlot(), {month, s_.UnitPoints, backupFolder_});
    }
    Command2_Click();
}

void FrmSChuL::monthRestore() {
    const QString month = Combo1->currentText();
    const qint64 limit = month::monthRecordLimit(mainConnection(s_), month);
    hide();
    month::ReadOutcome::Status read = month::ReadOutcome::Rejected;
    {
        // A reader loaded afresh; it closes the work file when its work ends,
        // before the merge below opens it, and its outcome is read before it goes.
        core::windows::showAfresh(forms::dattomdbSlot(),
                                  {month, s_.UnitPoints, backupFolder_, limit},
                                  [&read](dattomdb& reader) { read = reader.outcome(); });
    }
    if (read != month::ReadOutcome::Read) {
        Command2_Click();
        return;
    }
    auto work = beifen();
    if (!work) return;
    try {
        platform::WaitCursor busy;
        month::mergeWorkIntoMain(*work, mainConnection(s_), s_.UnitPoints);
        if (s_.data.RsTestData && s_.data.RsTestData->isOpen()) s_.data.RsTestData->requery();
        busy.restore();
        platform::msgBox(texts::restoreDone());
    } catch (const db::DbError& e) {
        // The merge is one transaction: not a row of the month was added.
        core::windows::showFailure(texts::monthNotRestored(), e);
    }
    Command2_Click();
}

void FrmSChuL::monthDelete() {
    db::Connection& main = mainConnection(s_);
    // The name as StoreHouse has it; a number without a row is named as such.
    QString house =
        main.scalar(QStringLiteral("SELECT HouseName FROM StoreHouse WHERE HouseNo = ?"),
                    {int(s_.CurHouseNo)})
            .toString();
    if (house.isEmpty()) house = QString::number(s_.CurHouseNo);
    // Only 是 deletes: a question the station's stop ended keeps the month.
    if (platform::msgBox(texts::confirmDelete(house, Combo1->currentText()),
                         platform::MsgButtons::YesNo,
                         texts::attention()) != platform::MsgResult::Yes)
        return;
    if (Combo1->currentIndex() >= 0) {
        try {
            month::deleteMonth(main, s_.CurHouseNo, Combo1->currentText());
        } catch (const db::DbError& e) {
            // One statement: the month's rows are all there still.
            core::windows::showFailure(texts::monthNotDeleted(), e);
            Command2_Click();
            return;
        }
    }
    // The shared measurements are opened anew, without their sort order.
    if (auto& rs = s_.data.RsTestData) {
        rs->close();
        rs->open(QStringLiteral("testdata"), s_.data.MainDataEnv->conn, db::CursorType::Dynamic);
    }
    Command2_Click();
}

void FrmSChuL::configBackup() {
    auto config = OpenConfigTables();
    if (!config) return;
    const QString path = config->path();
    config::backupTables(mainConnection(s_), *config);
    config.reset();
    {
        platform::WaitCursor busy;
        QString error;
        // The copy the restore finds, in the spelling it has there.
        const QString target =
            platform::findFileNoCase(backupFolder_, QString::fromLatin1(config::kConfigFileName));
        if (!files::yayn(backupFolder_) ||
            !files::copyDatabaseOver(path, target, QStringLiteral("配置备份"), &error)) {
            if (error.isEmpty())
                error = QStringLiteral("找不到文件夹%1").arg(files::folderText(backupFolder_));
            throw Refusal{error};
        }
    }
    platform::msgBox(texts::configSaved(), platform::MsgButtons::Ok, texts::attention());
}

void FrmSChuL::configRestore() {
    const QString source =
        platform::findFileNoCase(backupFolder_, QString::fromLatin1(config::kConfigFileName));
    if (!QFileInfo(source).isFile()) {
        platform::msgBox(texts::noConfigInFolder(backupFolder_), platform::MsgButtons::Ok,
                         texts::attention());
        return;
    }
    db::Connection& main = mainConnection(s_);
    {
        platform::WaitCursor busy;
        // The station folder keeps the configuration last restored, made
        // anew from the tables: never the file as it was handed in.
        const QString target = platform::findFileNoCase(
            platform::stationFolder(), QString::fromLatin1(config::kConfigFileName));
        // One transaction: a failure leaves every table as it was.
        const config::ConfigRestore restore = config::restoreConfigFile(main, source, target);
        if (restore.status == config::ConfigRestore::Refused) throw Refusal{restore.message};
        for (core::RecordsetPtr rs :
             {s_.data.RsBuildInfor, s_.data.RsBuildType, s_.data.RsStoreHouse, s_.data.RsCanShuA,
              s_.data.RsCanShuB, s_.data.RsStoreName, s_.data.RsWenSWz})
            if (rs && rs->isOpen()) rs->requery();
        if (restore.status == config::ConfigRestore::NotKept)
            throw Refusal{texts::configFileNotKept(target, restore.message)};
    }
    platform::msgBox(texts::configRestored());
    Command2_Click();
}

}  // namespace backup
