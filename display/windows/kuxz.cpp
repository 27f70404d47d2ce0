/*
 * Runs the measurement chooser dialog as a view over ChooserModel. Form_Load loads the plan
 * picture and the model, then showButtons and showLists copy the model's buttons and list entries
 * onto widgets. Storehouse-button and month clicks call the model first and refresh the widgets
 * afterwards. OK passes a silo's captions to the installed SiloShow hook or writes a storehouse's
 * captions into the main window; OK and Cancel both unload the dialog. eventFilter swaps pressed
 * and released pictures on OK and Cancel and turns releases on the two hot-spot labels into
 * clicks.
 */
#include "display/windows/kuxz.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>

#include "core/lookups/grain_info_display.h"
#include "core/pictures/station_picture.h"
#include "core/state/shown_measurement.h"
#include "core/windows/elided_button.h"
#include "core/windows/form_activation.h"
#include "core/windows/main_window.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_slot.h"
#include "display/widgets/display_pictures.h"
#include "platform/dialogs.h"
#include "platform/station_folder.h"

namespace display {

namespace {

namespace twips = core::windows::twips;

// A function-local static, so every kuxz shares one hook; it is empty until setSiloShow is called
// and survives the dialog's unloading.
SiloShow& siloShow() {
    static SiloShow show;
    return show;
}

// The chooser's button face: the plan buttons show their background colour.
void paintButton(QPushButton* b, const QColor& c) {
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #555;"
                                    " font-size: 8pt; }")
                         .arg(c.name()));
}

}  // namespace

// Installing an empty function makes a silo's OK skip the show again.
void setSiloShow(SiloShow show) {
    siloShow() = std::move(show);
}

kuxz::kuxz(QWidget* parent) : QDialog(parent), model_(core::shared()) {
    setObjectName(QStringLiteral("kuxz"));
    setWindowTitle(QStringLiteral("选择库和日期"));
    // No control box: OK and Cancel are the only ways out.
    twips::fixedSize(this, 13755, 9120);
    // With every decoration off there is no close box; keyPressEvent also ignores Escape.
    core::windows::setDecorations(this, {false, false, false, false});

    Picture1 = twips::panel(this, 120, 120, 13545, 7785);
    twips::label(this, QStringLiteral("年月选择:"), 720, 8040, 1400, 330);
    Combo1 = twips::combo(this, 720, 8520, 1575, 330);
    twips::label(this, QStringLiteral("日期选择:"), 3120, 8040, 1400, 330);
    Combo2 = twips::combo(this, 3120, 8520, 1815, 330);
    QFont listFont(QStringLiteral("宋体"));
    listFont.setPointSizeF(10.5);
    Combo1->setFont(listFont);
    Combo2->setFont(listFont);
    Image1 = new core::windows::ImageButton(this);
    twips::place(Image1, 10440, 8280, 945, 585);
    Image1->setPicture(displayPicture(163));
    Image2 = new core::windows::ImageButton(this);
    twips::place(Image2, 11760, 8280, 945, 585);
    Image2->setPicture(displayPicture(165));
    Labelpbt = twips::label(this, QString(), 5325, 8400, 465, 465);
    Labelpbt->setAutoFillBackground(true);
    Labelpbt->setBackgroundRole(QPalette::Highlight);  // the active border's colour
    Labelpbf = twips::label(this, QString(), 7275, 8400, 390, 465);
    Labelpbf->setAutoFillBackground(true);
    Labelpbf->setBackgroundRole(QPalette::Mid);  // the inactive border's colour
    // The event filter swaps the OK and Cancel pictures and detects releases on the two hot spots.
    for (QWidget* w : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Image2),
                       static_cast<QWidget*>(Labelpbt), static_cast<QWidget*>(Labelpbf)})
        w->installEventFilter(this);
    for (int x : {5880, 7800}) {  // Frame1, Frame2 with their pictures: decoration
        QLabel* frame = twips::label(this, QString(), x, 8280, 1300, 585);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    }

    // activated fires only on a user choice, so the setCurrentIndex calls in showLists do not run
    // Combo1_Click again.
    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(Image1, &core::windows::ImageButton::clicked, this, &kuxz::Image1_Click);
    connect(Image2, &core::windows::ImageButton::clicked, this, &kuxz::Image2_Click);
    twips::centreOnScreen(this);
    core::windows::trackForm(this);
    Form_Load();
}

void kuxz::Form_Load() {
    const core::SharedState& s = core::shared();
    // A missing or unreadable plan picture leaves the plan empty; the
    // buttons work all the same.
    const QImage plan = core::planPicture(platform::stationFolder(), s.DepotName);
    // A null image gives an empty pixmap instead of being converted.
    Picture1->setPicture(plan.isNull() ? QPixmap() : QPixmap::fromImage(plan));
    model_.load();
    showButtons();
    showLists();
}

// ch only grows to the model's count and existing buttons are reused. A new button stays hidden
// until the loop below places, paints and shows it. Each click lambda keeps its own index.
void kuxz::showButtons() {
    const auto& buttons = model_.buttons();
    while (ch.size() < buttons.size()) {
        const int index = static_cast<int>(ch.size());
        // A name wider than its button shows its start, cut with "…".
        auto* b = new core::windows::ElidedButton(QStringLiteral("1"), Picture1);
        b->setObjectName(QStringLiteral("ch%1").arg(index));
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, index] { ch_Click(index); });
        ch.push_back(b);
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* b = ch[i];
        const ChooserButton& m = buttons[i];
        b->setText(m.caption);
        b->setToolTip(m.tip);
        twips::place(b, m.left, m.top, kChooserButtonWidth, kChooserButtonHeight);
        paintButton(b, m.colour);
        b->show();
    }
}

void kuxz::showLists() {
    Combo1->clear();
    Combo1->addItems(model_.months);
    Combo1->setCurrentIndex(model_.monthIndex);
    Combo2->clear();
    Combo2->addItems(model_.times);
    Combo2->setCurrentIndex(model_.timeIndex);
}

void kuxz::ch_Click(int index) {
    model_.ch_Click(index);
    showButtons();
    showLists();
}

// Only the time list is rebuilt; Combo1 keeps the user's choice.
void kuxz::Combo1_Click() {
    model_.Combo1_Click(Combo1->currentIndex());
    Combo2->clear();
    Combo2->addItems(model_.times);
    Combo2->setCurrentIndex(model_.timeIndex);
}

void kuxz::Image1_Click() {
    // Combo2 has no change handler, so the model learns the chosen time only here, and both
    // positions must be copied in before ok().
    model_.monthIndex = Combo1->currentIndex();
    model_.timeIndex = Combo2->currentIndex();
    MeasurementCaptions captions;
    const ChooserModel::OkResult result = model_.ok(&captions);
    // A missing row beeps and warns and leaves the dialog open; any other result that is not
    // Accepted returns without a word.
    if (result == ChooserModel::OkResult::RowMissing) {
        QApplication::beep();
        platform::msgBox(kNoRowText, platform::MsgButtons::Ok, QStringLiteral("注意!"),
                         platform::MsgIcon::Warning);
        return;
    }
    if (result != ChooserModel::OkResult::Accepted) return;
    core::SharedState& s = core::shared();
    // A storehouse writes its captions into the main window's value labels and house label; a silo
    // leaves them to the silo display.
    if (!captions.silo) {
        if (s.mainWindow)
            for (const auto& [index, text] : captions.labels)
                s.mainWindow->setValueLabel(index, text);
        core::ShowLatestGrainInfo(s);
        if (auto* m = core::windows::loadedMainWindow()) m->setHouseLabel(captions.houseLabel);
    }
    // The dialog is unloaded before the silo display is shown and before showSjdb runs.
    unloadSelf();
    if (captions.silo && siloShow()) siloShow()(captions);
    if (auto* m = core::windows::loadedMainWindow()) m->showSjdb();
}

void kuxz::Image2_Click() {
    // Cancelled: a storehouse clicked here, or a silo shown before, is not
    // what the main window shows.
    core::putBackShownMeasurement(core::shared());
    unloadSelf();
}

void kuxz::Labelpbt_Click() {
    core::shared().SubstituteHighReadings = 1;
}

void kuxz::Labelpbf_Click() {
    core::shared().SubstituteHighReadings = 0;
}

void kuxz::unloadSelf() {
    core::windows::unloadForm(this);
}

// A press shows the pressed picture and a release the normal one, while the hot spots act only on
// release. The event is still passed on, so the image buttons receive their own clicks.
bool kuxz::eventFilter(QObject* o, QEvent* e) {
    const bool down = e->type() == QEvent::MouseButtonPress;
    const bool up = e->type() == QEvent::MouseButtonRelease;
    if (!down && !up) return QDialog::eventFilter(o, e);
    if (o == Image1) Image1->setPicture(displayPicture(down ? 162 : 163));
    if (o == Image2) Image2->setPicture(displayPicture(down ? 164 : 165));
    if (up && o == Labelpbt) Labelpbt_Click();
    if (up && o == Labelpbf) Labelpbf_Click();
    return QDialog::eventFilter(o, e);
}

void kuxz::keyPressEvent(QKeyEvent* e) {
    // Escape does not close it: OK and Cancel are the only ways out.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

}  // namespace display
