/*
 * Builds the comparison result window: an upper panel where the view area paints the difference
 * cells under the two compared times and a colour legend, and a lower panel with fourteen view
 * buttons, 打印 and 退出. The constructor lays out the widgets, maximises and registers the window,
 * then Form_Load fills the view state through diffWindowLoad, which may ask for an alarm window.
 * Each view button passes its index to diffViewClick, which changes view_; mirror then copies
 * view_ onto the buttons and repaints. 退出 and a window-manager close end the comparison, 打印 prints
 * first, and both close any alarm window this window opened before unloading it.
 */
#include "compare/windows/Formxsdb.h"

#include <QCloseEvent>

#include "compare/pick/difference_set.h"
#include "compare/views/diff_cells.h"
#include "compare/views/diff_dispatch.h"
#include "compare/views/diff_frame.h"
#include "compare/windows/PrintWC.h"
#include "core/pictures/station_picture.h"
#include "core/pictures/view_pictures.h"
#include "core/stats/alarm_level.h"
#include "core/windows/form_activation.h"
#include "core/windows/main_window.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_openers.h"
#include "core/windows/window_slot.h"
#include "platform/db/db_failure.h"
#include "platform/dialogs.h"
#include "platform/station_folder.h"

namespace compare {

namespace {

namespace twips = core::windows::twips;
using core::windows::ImageButton;
using core::windows::PictureBox;

const QColor kFormBack(255, 192, 128);
const QColor kTimeBack(255, 0, 255);

// A compared-time caption at a fixed top of 120 twips; without setAutoFillBackground the magenta
// palette colour would not be painted.
QLabel* timeLabel(QWidget* parent, const QString& text, int left, int width) {
    QLabel* l = twips::label(parent, text, left, 120, width, 255);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, kTimeBack);
    l->setPalette(p);
    QFont f = l->font();
    f.setPointSize(12);
    l->setFont(f);
    return l;
}

// A legend swatch in the right margin of the view panel; its background is the colour shown next
// to the caption.
QLabel* legend(QWidget* parent, const QString& text, int top, const QColor& back) {
    QLabel* l = twips::label(parent, text, 12600, top, 1215, 375);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, back);
    l->setPalette(p);
    return l;
}

// A large bold button in the button panel's right column; the caller gives only the top and the
// height.
QPushButton* bigButton(QWidget* parent, const QString& caption, int top, int height) {
    QPushButton* b = twips::button(parent, caption, 13095, top, 1575, height);
    QFont f = b->font();
    f.setPointSize(18);
    f.setBold(true);
    b->setFont(f);
    return b;
}

}  // namespace

Formxsdb::Formxsdb(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Formxsdb"));
    setWindowTitle(QStringLiteral("温度比较结果"));
    // No control box: 退出 and 打印 close it.
    core::windows::setDecorations(this, {false, false, false, true});
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFormBack);
    setPalette(pal);
    twips::resize(this, 15240, 11010);

    Picture1 = twips::panel(this, 135, 0, 15135, 6615);
    Picture1->setBackColor(QColor(192, 192, 255));
    // The view area covers the whole of Picture1; the labels created after it are later siblings,
    // so Qt stacks them above the painted cells.
    viewArea = new display::ViewArea(view_.scene, Picture1);
    twips::place(viewArea, 0, 0, 15135, 6615);
    Label6 = timeLabel(Picture1, QString(), 2880, 3615);
    Label1 = timeLabel(Picture1, QStringLiteral("对比"), 7200, 855);
    Label2 = timeLabel(Picture1, QString(), 8160, 3735);
    Label3 = legend(Picture1, QStringLiteral("温度相等"), 1800, QColor(255, 255, 0));
    Label5 = legend(Picture1, QStringLiteral("温度上升"), 2640, QColor(255, 0, 0));
    Label4 = legend(Picture1, QStringLiteral("温度下降"), 3480, QColor(0, 255, 0));

    Picture2 = twips::panel(this, 135, 6885, 15075, 3975);
    Picture2->setBackColor(kFormBack);
    Picture6 = twips::panel(Picture2, 8175, 405, 4455, 2775);
    Picture5 = twips::panel(Picture2, 2775, 405, 4455, 2775);
    Picture3 = twips::panel(Picture2, 135, 405, 1695, 1215);
    Picture4 = twips::panel(Picture2, 135, 1965, 1695, 1215);
    // There are 18 slots, so a button's index is its slot; slots 0 to 2 and 7 stay null, and
    // mirror skips them.
    tu.assign(kLastViewButton + 1, nullptr);
    const struct {
        int index;
        PictureBox* box;
        int left, top;
        const char* tip;
    } buttons[] = {
        {15, Picture6, 240, 450, "横切面向上"},   {16, Picture6, 240, 1575, "横切面向下"},
        {3, Picture6, 1920, 450, "横切面一层"},   {4, Picture6, 3240, 450, "横切面二层"},
        {5, Picture6, 1920, 1575, "横切面三层"},  {6, Picture6, 3240, 1575, "横切面四层"},
        {12, Picture5, 240, 450, "纵切面向前"},   {13, Picture5, 240, 1575, "纵切面向后"},
        {8, Picture5, 1920, 450, "纵切面一层"},   {9, Picture5, 3240, 450, "纵切面二层"},
        {10, Picture5, 1920, 1575, "纵切面三层"}, {11, Picture5, 3240, 1575, "纵切面四层"},
        {14, Picture3, 390, 225, "侧面向左"},     {17, Picture4, 390, 225, "侧面向右"},
    };
    for (const auto& b : buttons) {
        auto* button = new ImageButton(b.box);
        twips::place(button, b.left, b.top, 900, 750);
        button->setToolTip(QString::fromUtf8(b.tip));
        const int index = b.index;
        // The index is captured by value, so each button reports its own number to tu_Click.
        connect(button, &ImageButton::clicked, this, [this, index] { tu_Click(index); });
        tu[static_cast<size_t>(index)] = button;
    }
    Command2 = bigButton(Picture2, QStringLiteral(" 打印"), 405, 1215);
    Command1 = bigButton(Picture2, QStringLiteral("退出"), 2085, 1095);
    connect(Command1, &QPushButton::clicked, this, &Formxsdb::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Formxsdb::Command2_Click);

    setWindowState(Qt::WindowMaximized);
    core::windows::trackForm(this);
    Form_Load();
}

void Formxsdb::Form_Load() {
    core::SharedState& s = core::shared();
    core::windows::LoadViewPictures(s);
    // The view background; a missing or unreadable hlan.bmp leaves none.
    Picture1->setPicture(QPixmap::fromImage(
        core::stationPicture(platform::stationFolder(), QStringLiteral("hlan.bmp"))));
    Label6->setText(s.CompareTime1);
    Label2->setText(s.CompareTime2);
    // On a database error the message is shown and the alarm fields keep their defaults (no
    // pending alarm, no problem); mirror still runs.
    try {
        alarmPending_ = diffWindowLoad(s, s.section<CompareState>(), view_);
        alarmProblem_ = s.AlarmProblem;
    } catch (const db::DbError& e) {
        platform::msgBox(db::failureText(e));
    }
    mirror();
}

void Formxsdb::mirror() {
    const core::SharedState& s = core::shared();
    // For each index from 3 to 17, the button shows its pressed picture when view_ marks it down.
    // An index past the end of the picture list keeps its current picture. The enabled state comes
    // from the layer and column counts.
    for (int i = kFirstViewButton; i <= kLastViewButton; ++i) {
        ImageButton* b = tu[static_cast<size_t>(i)];
        if (!b) continue;
        const auto& pics =
            view_.buttonDown[static_cast<size_t>(i)] ? s.ViewPicturesDown : s.ViewPictures;
        if (static_cast<size_t>(i) < pics.size()) b->setPicture(pics[static_cast<size_t>(i)]);
        b->setEnabled(viewButtonAvailable(i, s.LayerCount, s.ColCount));
    }
    viewArea->update();
}

void Formxsdb::showPendingAlarm() {
    // The problem is cleared only when tellAlarmProblem returns true; otherwise it is kept for the
    // next call.
    if (core::tellAlarmProblem(alarmProblem_)) alarmProblem_.clear();
    if (!alarmPending_) return;
    // Clearing the flag means a second call does not open Form2 again; alarmShown_ records that
    // this window opened it.
    alarmPending_ = false;
    alarmShown_ = true;
    core::windows::openers().showModeless(core::windows::WindowId::Form2);
}

// The alarm window shown for the second measurement goes with the
// comparison; the main window's redraw counts its own measurement and shows
// the window again when that one is in alarm.
void Formxsdb::endAlarm() {
    // An alarm window that this window did not open is left open.
    if (!alarmShown_) return;
    alarmShown_ = false;
    core::windows::openers().unload(core::windows::WindowId::Form2);
}

void Formxsdb::tu_Click(int index) {
    core::SharedState& s = core::shared();
    const ViewOutcome outcome = diffViewClick(index, s, s.section<CompareState>(), view_);
    // mirror runs for every outcome, so the buttons show the new view before any message box about
    // side order appears.
    mirror();
    if (outcome == ViewOutcome::SideOutOfOrder) platform::msgBox(kSideOrderText);
}

void Formxsdb::Command1_Click() {
    core::SharedState& s = core::shared();
    if (auto* m = core::windows::loadedMainWindow()) m->comparisonEnded();
    // MainViewState is set before endComparison runs and before the form unloads.
    s.MainViewState = 1;
    endComparison(s, s.section<CompareState>());
    endAlarm();
    core::windows::unloadForm(this);
}

// The window has no control box, but a window manager may still offer to
// close it: that ends the comparison as 退出 does.
void Formxsdb::closeEvent(QCloseEvent* e) {
    // Once unloadForm has run, the close goes through to QWidget. Before that the close is ignored
    // and 退出 runs instead, which ends the comparison and then unloads the form.
    if (core::windows::isUnloaded(this)) {
        QWidget::closeEvent(e);
        return;
    }
    e->ignore();
    Command1_Click();
}

void Formxsdb::Command2_Click() {
    // PrintWC reads the comparison section of the shared state, so it runs while the window is
    // still loaded.
    PrintWC();
    endAlarm();
    core::windows::unloadForm(this);
}

}  // namespace compare
