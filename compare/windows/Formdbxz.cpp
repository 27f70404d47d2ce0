#include "compare/windows/Formdbxz.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include "compare/compare_windows.h"
#include "core/state/shown_measurement.h"
#include "core/windows/form_activation.h"
#include "core/windows/guarded_application.h"
#include "core/windows/main_window.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_openers.h"
#include "core/windows/window_slot.h"
#include "platform/db/db_failure.h"
#include "platform/dialogs.h"

namespace compare {

namespace {

namespace twips = core::windows::twips;

QComboBox* editableCombo(QWidget* parent, int left, int top, int width) {
    QComboBox* c = twips::combo(parent, left, top, width, 330);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QGroupBox* frame(QWidget* parent, const QString& caption, int left, QComboBox** month,
                 QComboBox** time) {
    auto* f = new QGroupBox(caption, parent);
    twips::place(f, left, 840, 2760, 2520);
    twips::label(f, QStringLiteral("年月选择"), 240, 360, 2280, 300);
    *month = editableCombo(f, 240, 720, 2280);
    twips::label(f, QStringLiteral("日期选择"), 240, 1320, 2280, 300);
    *time = editableCombo(f, 240, 1680, 2280);
    return f;
}

// A box shows the model's items, selection and text; its items are replaced
// only when they changed, so an open list is not disturbed.
void mirrorBox(QComboBox* box, const QStringList& items, int index, const QString& text) {
    QSignalBlocker block(box);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) shown << box->itemText(i);
    if (shown != items) {
        box->clear();
        box->addItems(items);
    }
    box->setCurrentIndex(index);
    box->setEditText(text);
}

// The main window while it is loaded: the picker's parent.
QWidget* mainWindowWidget() {
    auto* m = core::windows::loadedMainWindow();
    return m ? m->widget() : nullptr;
}

}  // namespace

Formdbxz::Formdbxz(QWidget* parent)
    : QDialog(parent ? parent : mainWindowWidget()),
      model_(core::shared(), core::shared().section<CompareState>()) {
    setObjectName(QStringLiteral("Formdbxz"));
    setWindowTitle(QStringLiteral("请选择要比较的数据点"));
    // No control box, no minimise or maximise button: 确定 and 取消 close it.
    twips::fixedSize(this, 6180, 4695);
    core::windows::setDecorations(this, {false, false, false, false});

    Label1 = twips::label(this, QStringLiteral("当前仓库号"), 240, 240, 5700, 420);
    Label1->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label1->font();
    titleFont.setPointSize(12);
    Label1->setFont(titleFont);
    Frame1 = frame(this, QStringLiteral("记录点1"), 240, &Combo1, &Combo2);
    Frame2 = frame(this, QStringLiteral("记录点2"), 3180, &Combo3, &Combo4);
    Command1 = twips::button(this, QStringLiteral("确定"), 1080, 3720, 1500, 495);
    Command2 = twips::button(this, QStringLiteral("取消"), 3600, 3720, 1500, 495);

    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(Combo3, &QComboBox::activated, this, [this](int) { Combo3_Click(); });
    connect(Command1, &QPushButton::clicked, this, &Formdbxz::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Formdbxz::Command2_Click);

    // Load: the title and the four lists.
    try {
        model_.load();
    } catch (const db::DbError& e) {
        platform::msgBox(db::failureText(e));
    }
    Label1->setText(model_.title);
    showFrame(0);
    showFrame(1);
    if (parentWidget()) {
        const QRect owner = parentWidget()->frameGeometry();
        move(owner.center() - rect().center());
    } else {
        twips::centreOnScreen(this);
    }
    core::windows::trackForm(this, [this] { Form_Activate(); });
}

void Formdbxz::showFrame(int k) {
    const PickerFrame& f = model_.frames[static_cast<size_t>(k)];
    mirrorBox(k == 0 ? Combo1 : Combo3, f.months, f.monthIndex, f.month);
    mirrorBox(k == 0 ? Combo2 : Combo4, f.times, f.timeIndex, f.time);
}

// The boxes are editable: what the keeper typed is the choice.
void Formdbxz::takeTexts() {
    QComboBox* boxes[2][2] = {{Combo1, Combo2}, {Combo3, Combo4}};
    for (size_t k = 0; k < 2; ++k) {
        PickerFrame& f = model_.frames[k];
        f.month = boxes[k][0]->currentText();
        f.time = boxes[k][1]->currentText();
    }
}

void Formdbxz::Form_Activate() {
    try {
        model_.activate();
    } catch (const db::DbError& e) {
        platform::msgBox(db::failureText(e));
    }
    showFrame(0);
    showFrame(1);
    Command1->setFocus();
}

void Formdbxz::Combo1_Click() {
    try {
        model_.monthClicked(0, Combo1->currentIndex());
    } catch (const db::DbError& e) {
        platform::msgBox(db::failureText(e));
    }
    showFrame(0);
}

void Formdbxz::Combo3_Click() {
    try {
        model_.monthClicked(1, Combo3->currentIndex());
    } catch (const db::DbError& e) {
        platform::msgBox(db::failureText(e));
    }
    showFrame(1);
}

void Formdbxz::Command1_Click() {
    takeTexts();
    PickerModel::OkResult r = PickerModel::OkResult::Refused;
    try {
        r = model_.ok();
    } catch (const db::DbError& e) {
        platform::msgBox(db::failureText(e));
        return;
    }
    if (r == PickerModel::OkResult::NoRow) QApplication::beep();
    if (r == PickerModel::OkResult::Unreadable) {
        core::windows::tellFailure(model_.refusal());
        return;
    }
    if (r != PickerModel::OkResult::Accepted) {
        platform::msgBox(kChooseAgainText);
        return;
    }
    core::SharedState& s = core::shared();
    core::windows::unloadForm(this);
    if (s.CurHouseKind > 0) {
        s.SiloCompare = 1;
        core::windows::openers().showModeless(core::windows::WindowId::TcXs);
    } else {
        core::windows::openers().showModeless(core::windows::WindowId::Formxsdb);
    }
}

void Formdbxz::Command2_Click() {
    if (auto* m = core::windows::loadedMainWindow()) m->comparisonEnded();
    model_.cancel();
    // Opened from the silo display, the selection is the silo's still.
    core::putBackShownMeasurement(core::shared());
    core::windows::unloadForm(this);
}

// The picker has no control box, but a window manager may still draw a
// close button: closing through it is 取消, so the main window's comparison
// button and menu item come back.
void Formdbxz::closeEvent(QCloseEvent* e) {
    if (core::windows::isUnloaded(this)) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
    Command2_Click();
}

// No control box: Esc does not close the picker.
void Formdbxz::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

}  // namespace compare
