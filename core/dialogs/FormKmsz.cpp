/*
 * Lets the keeper rename the depot: shows the current name from field 1 of the shared StoreName
 * recordset and writes the new name there. storeName either positions that recordset on a row or
 * gives null when it is missing, closed or empty, so loading and saving share one check. A new
 * name must be non-empty and taken by the storename value rule before it is written. A failed
 * write is cancelled and reported, and success asks for a restart.
 */
#include "core/dialogs/FormKmsz.h"

#include "core/state/shared_state.h"
#include "core/values/storehouse_values.h"
#include "core/windows/form_activation.h"
#include "core/windows/guarded_application.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_slot.h"
#include "platform/dialogs.h"
#include "platform/twips.h"

namespace core {

namespace twips = windows::twips;

namespace {
db::Recordset* storeName() {
    auto& rs = shared().data.RsStoreName;
    // bof and eof both true means the recordset has no rows.
    if (!rs || !rs->isOpen() || (rs->bof() && rs->eof())) return nullptr;
    // A cursor off either end moves to the first row; a cursor already on a row stays there, so
    // field 1 comes from the current row.
    if (rs->eof() || rs->bof()) rs->moveFirst();
    return rs.get();
}
}  // namespace

FormKmsz::FormKmsz(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("库名设置"));
    twips::fixedSize(this, 5400, 2900);
    windows::setDecorations(this, windows::kDialogDecorations);
    Label1 = twips::label(this, QStringLiteral("当前库名："), 360, 360, 1200, 300);
    Label3 = new QLabel(this);
    twips::place(Label3, 1560, 360, 3500, 300);
    Label2 = twips::label(this, QStringLiteral("设置库名："), 360, 900, 1200, 300);
    Text1 = new QLineEdit(this);
    twips::place(Text1, 1560, 860, 3480, 360);
    Label4 = twips::label(this, QStringLiteral("注意：请不要随意修改库名，防止系统紊乱！"), 360,
                          1440, 4700, 300);
    Label4->setStyleSheet(QStringLiteral("color: red;"));
    Command1 = twips::button(this, QStringLiteral("修改"), 3840, 2100, 1200, 420);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &FormKmsz::Command1_Click);
    windows::trackForm(this);

    // Load
    try {
        // A read failure leaves the current-name label blank, and the dialog still opens.
        if (db::Recordset* rs = storeName()) Label3->setText(rs->field(1).toString());
    } catch (const db::DbError&) {
    }
}

void FormKmsz::Command1_Click() {
    const QString name = Text1->text().trimmed();
    if (name.isEmpty()) {
        platform::msgBox(QStringLiteral("名称不可为空!"));
        return;
    }
    // As long as a configuration backup carries it back.
    namespace sn = values::storename;
    // taken() false means the rule refuses the name; boxRefusal gives the text that says why.
    if (!sn::kName.read(name).taken()) {
        platform::msgBox(sn::kName.boxRefusal(name));
        return;
    }
    db::Recordset* rs = storeName();
    if (!rs) {
        platform::msgBox(QStringLiteral("数据库中没有库名记录，无法修改库名！"));
        return;
    }
    try {
        rs->setField(1, name);
        rs->update();
    } catch (const db::DbError& e) {
        // cancelUpdate drops the pending edit, so the recordset keeps its old name after the
        // failure is shown.
        rs->cancelUpdate();
        windows::showFailure(QStringLiteral("库名未能保存，数据库未作改动。"), e);
        return;
    }
    platform::msgBox(QStringLiteral("修改成功!重新打开软件生效!"));
    // The dialog unloads only after a saved name; on every refusal or failure it stays open for
    // another try.
    windows::unloadForm(this);
}

void FormKmsz::done(int r) {
    setProperty(windows::kUnloadedProperty, true);
    // deleteLater defers the deletion to the event loop, so QDialog::done can still finish on a
    // live object.
    deleteLater();
    QDialog::done(r);
}

}  // namespace core
