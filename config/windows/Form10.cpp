/*
 * Shows the shared StoreHouse recordset one record at a time in a fixed-size dialog and writes
 * edits of the current record back to it. The number and name boxes are read-only. The type-name
 * box lists the type table's names, and the code box lists its codes in the same order, so
 * choosing a name selects the code at the same index. Paging moves the recordset's own cursor, and
 * every handler first checks through empty() that a record exists. Saving validates the boxes with
 * checkHouseRecord before saveHouseRecord writes them.
 */
#include "config/windows/Form10.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config/widgets/box_text.h"
#include "core/windows/guarded_application.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "platform/dialogs.h"
#include "platform/twips.h"

namespace config {

namespace twips = core::windows::twips;

// Without a state passed in, the window works on the program-wide shared state.
Form10::Form10(QWidget* parent) : Form10(core::shared(), parent) {}

Form10::Form10(core::SharedState& s, QWidget* parent) : QDialog(parent), s_(s) {
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("仓房信息"));
    twips::fixedSize(this, 5700, 3525);
    core::windows::setDecorations(this, core::windows::kDialogDecorations);

    Frame3 = new QGroupBox(QStringLiteral("仓房信息"), this);
    twips::place(Frame3, 0, 0, 5655, 2895);
    auto label = [](const char* text, int left, int top, QWidget* parent) {
        return twips::label(parent, QString::fromUtf8(text), left, top, 960, 300);
    };
    // Every box but the type names shows only its edit line.
    auto combo = [this](const char* name, int left, int top, int width, bool simple) {
        auto* c = simple ? twips::simpleCombo(Frame3, left, top, width, 300)
                         : twips::combo(Frame3, left, top, width, 300);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    label("仓库编号:", 240, 360, Frame3);
    Combo2[0] = combo("Combo2_0", 1200, 360, 1455, true);
    label("仓库名称:", 3000, 360, Frame3);
    Combo2[1] = combo("Combo2_1", 4080, 360, 1455, true);
    // The number and name are only shown; they cannot be edited here.
    for (QComboBox* c : Combo2) c->setEnabled(false);
    label("仓房类型:", 240, 960, Frame3);
    Combo1[0] = combo("Combo1_0", 1200, 960, 1455, false);
    label("仓库编码:", 3000, 960, Frame3);
    Combo1[1] = combo("Combo1_1", 4080, 960, 1455, true);
    label("长:", 720, 1560, Frame3);
    Combo1[2] = combo("Combo1_2", 1200, 1560, 855, true);
    label("（米）", 2160, 1560, Frame3);
    label("宽:", 3480, 1560, Frame3);
    Combo1[3] = combo("Combo1_3", 4080, 1560, 735, true);
    label("（米）", 4920, 1560, Frame3);
    label("高:", 720, 2160, Frame3);
    Combo1[4] = combo("Combo1_4", 1200, 2160, 855, true);
    label("（米）", 2160, 2160, Frame3);
    // The angle label and box sit over the length ones and stay hidden, yet the box's text is
    // still passed to the record check.
    label("角度:", 600, 1560, Frame3)->hide();
    Combo1[5] = combo("Combo1_5", 1200, 1560, 975, true);
    Combo1[5]->hide();
    label("设计容量:", 3000, 2160, Frame3);
    Combo1[6] = combo("Combo1_6", 4080, 2160, 735, true);
    label("（吨）", 4920, 2160, Frame3);

    // Initial texts, seen only while StoreHouse is empty.
    Combo2[0]->setEditText(QStringLiteral("1"));
    Combo2[1]->setEditText(QStringLiteral("1号"));
    // Indexed like Combo1; entries 0 and 1 are skipped by the loop below.
    const char* initial[] = {"", "", "50", "25", "6", "0", "2200"};
    for (int i = 2; i < 7; ++i) Combo1[i]->setEditText(QString::fromUtf8(initial[i]));

    auto button = [this](const char* name, const char* caption, int left) {
        auto* b = twips::button(this, QString::fromUtf8(caption), left, 3120, 1335, 375);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    Command1 = button("Command1", "前翻", 0);
    Command2 = button("Command2", "后翻", 1440);
    Command3 = button("Command3", "保存", 2880);
    Command4 = button("Command4", "退出", 4320);
    connect(Command1, &QPushButton::clicked, this, &Form10::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form10::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form10::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &QDialog::reject);
    // A list entry chosen in the type name or the code box.
    connect(Combo1[0], &QComboBox::activated, this, &Form10::Combo1_Click);
    connect(Combo1[1], &QComboBox::activated, this, &Form10::Combo1_Click);

    // Called last, because it fills and reads every box and button made above.
    Form_Load();
}

bool Form10::empty() const {
    const auto& rs = s_.data.RsStoreHouse;
    // True for no recordset, a closed one, or one with no rows; while it is true, the other
    // handlers do nothing.
    return !rs || !rs->isOpen() || (rs->bof() && rs->eof() && rs->recordCount() == 0);
}

void Form10::Form_Load() {
    move(platform::twipsToPx(2500), platform::twipsToPx(3000));
    Combo1[0]->clear();
    Combo1[1]->clear();
    // Without a type-code recordset, the lists keep what types_ already held.
    if (s_.data.RsTypeCode) types_ = records::loadTypeLists(*s_.data.RsTypeCode);
    Combo1[0]->addItems(types_.names);
    Combo1[1]->addItems(types_.codes);
    Combo1[1]->setEditText(QString());
    if (!empty()) s_.data.RsStoreHouse->moveFirst();
    // 保存 has nothing to write while there is no storehouse.
    Command3->setEnabled(!empty());
    ShowHouseRecord();
}

QString Form10::TypeNameOf(const QString& code) const {
    return records::TypeNameOf(types_, code);
}

void Form10::ShowHouseRecord() {
    auto& rs = s_.data.RsStoreHouse;
    const bool none = empty();
    // absolutePosition counts from 1: with 3 records and the third current, 前翻 is enabled and 后翻
    // disabled; on the first record only 后翻 is enabled.
    const int pos = none ? 0 : rs->absolutePosition();
    Command1->setEnabled(!none && pos > 1);
    Command2->setEnabled(!none && pos >= 1 && pos < rs->recordCount());
    if (none) {
        platform::msgBox(QStringLiteral("没有建立库!!"), platform::MsgButtons::Ok,
                         QStringLiteral("注意!"));
        return;
    }
    // At either end of the file, the boxes keep the last record shown.
    if (rs->bof() || rs->eof()) return;
    Combo2[0]->setEditText(boxText(rs->field(0)));
    Combo2[1]->setEditText(boxText(rs->field(1)));
    // An unknown code shows an empty type name.
    Combo1[0]->setCurrentIndex(types_.names.indexOf(TypeNameOf(rs->field(2).toString())));
    // The code chosen here to match the type name is then overwritten by the loop below, which
    // writes the stored code (field 2) into the code box as text, along with the sizes.
    Combo1_Click();
    for (int i = 1; i <= 6; ++i) Combo1[i]->setEditText(boxText(rs->field(i + 1)));
}

void Form10::Combo1_Click() {
    const int i = Combo1[0]->currentIndex();
    if (i >= 0 && i < Combo1[1]->count()) Combo1[1]->setCurrentIndex(i);
}

void Form10::Command1_Click() {
    if (empty()) return;
    s_.data.RsStoreHouse->movePrevious();
    // movePrevious from the first record lands on BOF; moving back to the first record keeps a
    // record current.
    if (s_.data.RsStoreHouse->bof()) s_.data.RsStoreHouse->moveFirst();
    ShowHouseRecord();
}

void Form10::Command2_Click() {
    if (empty()) return;
    s_.data.RsStoreHouse->moveNext();
    // Likewise, stepping past the last record returns to it.
    if (s_.data.RsStoreHouse->eof()) s_.data.RsStoreHouse->moveLast();
    ShowHouseRecord();
}

void Form10::Command3_Click() {
    auto& rs = s_.data.RsStoreHouse;
    // Nothing is saved unless a record is current.
    if (empty() || rs->bof() || rs->eof()) return;
    const records::RecordCheck c = records::checkHouseRecord(
        {Combo2[1]->currentText(), Combo1[1]->currentText(), Combo1[2]->currentText(),
         Combo1[3]->currentText(), Combo1[4]->currentText(), Combo1[5]->currentText(),
         Combo1[6]->currentText()});
    if (!c.ok()) {
        platform::msgBox(c.message, platform::MsgButtons::Ok, QStringLiteral("注意!"));
        return;
    }
    try {
        records::saveHouseRecord(*rs, c);
    } catch (const db::DbError& e) {
        // One row in one statement: nothing of it was written.
        rs->cancelUpdate();
        core::windows::showFailure(QStringLiteral("仓房信息未能保存，数据库未作改动。"), e);
    }
}

}  // namespace config
