/*
 * Asks the password for the function held in shared().PasswordTarget and opens that function's
 * window once the password matches. The constructor opens its own PassTable on the station's main
 * database with the settings' key; when that fails, table_ stays null and the error text is kept,
 * and both buttons that need the table report it. Command1_Click checks the typed text, and
 * Command3_Click replaces the stored password through Form8.
 */
#include "core/dialogs/passfrm.h"

#include "core/core_windows.h"
#include "core/data/station_setup.h"
#include "core/passwords/function_passwords.h"
#include "core/state/shared_state.h"
#include "core/windows/form_activation.h"
#include "core/windows/guarded_application.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_openers.h"
#include "core/windows/window_slot.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/station_folder.h"
#include "platform/twips.h"

namespace core {

namespace twips = windows::twips;
using windows::WindowId;
namespace pw = core::passwords;

passfrm::passfrm(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("输入密码"));
    twips::fixedSize(this, 4680, 2200);
    windows::setDecorations(this, windows::kDialogDecorations);
    Label1 = twips::label(this, QStringLiteral("请输入密码"), 360, 300, 1400, 300);
    Text1 = new PasswordBox(this);
    twips::place(Text1, 1800, 260, 2520, 360);
    Command1 = twips::button(this, QStringLiteral("确定"), 240, 1200, 1260, 420);
    Command1->setDefault(true);  // Enter presses it
    Command1->setAutoDefault(true);
    Command2 = twips::button(this, QStringLiteral("取消"), 1700, 1200, 1260, 420);
    Command2->setAutoDefault(false);
    Command3 = twips::button(this, QStringLiteral("修改密码"), 3160, 1200, 1260, 420);
    Command3->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &passfrm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { windows::unloadForm(this); });
    connect(Command3, &QPushButton::clicked, this, &passfrm::Command3_Click);
    windows::trackForm(this);

    // Load: a connection of its own to the Pass row.
    try {
        // A DbError here is caught so the dialog still opens: Cancel works, and the other buttons
        // show openError_ instead of touching a null table.
        table_ = pw::PassTable::open(platform::stationFile(kMainDatabaseName),
                                     platform::Settings::instance().databaseKey());
    } catch (const db::DbError& e) {
        openError_ = e.message();
    }
}

passfrm::~passfrm() = default;

namespace {
QString noPasswordText() {
    return QStringLiteral("数据库中没有该功能的密码，无法打开！请与系统维护人员联系。");
}
QString tableErrorText(const QString& detail) {
    return QStringLiteral("无法读取密码表：%1").arg(detail);
}
}  // namespace

void passfrm::Command1_Click() {
    // The target is read on each click, not at construction.
    const int target = shared().PasswordTarget;
    if (!table_) {
        platform::msgBox(tableErrorText(openError_));
        return;
    }
    switch (pw::checkPassword(*table_, target, Text1->text())) {
        case pw::CheckResult::Match:
            // The password window is closed before the target opens; openTarget uses only its
            // argument and shared state, not the dialog's members.
            windows::unloadForm(this);
            openTarget(target);
            return;
        case pw::CheckResult::NoPassword:
            platform::msgBox(noPasswordText());
            return;
        case pw::CheckResult::Wrong:
            // Retry clears the box for a new try; Cancel keeps the typed text, and the dialog
            // stays open in both cases.
            if (platform::msgBox(QStringLiteral("您的密码不正确,请认真核对!"),
                                 platform::MsgButtons::RetryCancel,
                                 QStringLiteral("注意")) == platform::MsgResult::Retry)
                Text1->clear();
            return;
    }
}

void passfrm::openTarget(int target) {
    windows::WindowOpeners& o = windows::openers();
    switch (target) {
        case pw::kTargetLayout:
            o.showModal(WindowId::Form3);
            break;
        case pw::kTargetSplitters:
            o.showModal(WindowId::Form4);
            break;
        case pw::kTargetSettings:
            o.showModal(WindowId::CanShuSZ);
            break;
        case pw::kTargetDelete:
            // BackupMode is set before the deletion window is shown.
            shared().BackupMode = 3;
            o.showModal(WindowId::FrmSChuL);
            break;
        case pw::kTargetInit:
            // Only the initialisation window opens modeless; the other four open modal.
            o.showModeless(WindowId::FormInit);
            break;
        // A target with no case here opens nothing, though the password was accepted.
        default:
            break;
    }
}

void passfrm::Command3_Click() {
    const QString column = pw::passwordColumn(shared().PasswordTarget);
    // A target with no password column makes "修改密码" do nothing, and no table error is shown.
    if (column.isEmpty()) return;
    if (!table_) {
        platform::msgBox(tableErrorText(openError_));
        return;
    }
    // Not through the openers: the answer is read from the dialog when it closes.
    std::optional<QString> next = forms::Form8().SetPass(table_->stored(column));
    if (!next) return;
    try {
        // A false result ends without a message; a DbError is reported with the note that the
        // database was not changed.
        if (!pw::storeNewPassword(*table_, column, *next)) return;
    } catch (const db::DbError& e) {
        windows::showFailure(QStringLiteral("密码未能保存，数据库未作改动。"), e);
        return;
    }
    platform::msgBox(QStringLiteral("密码修改通过!"));
}

void passfrm::done(int r) {
    setProperty(windows::kUnloadedProperty, true);
    deleteLater();
    QDialog::done(r);
}

}  // namespace core
