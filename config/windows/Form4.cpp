#include "config/windows/Form4.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config/config_windows.h"
#include "config/windows/Form13.h"
#include "core/lookups/house_lookups.h"
#include "core/lookups/splitter_points.h"
#include "core/windows/guarded_application.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_openers.h"
#include "platform/dialogs.h"
#include "platform/twips.h"

namespace config {

namespace twips = core::windows::twips;

namespace {
// Row i sits at 500 + 350 * i twips, so row 2 is at 1200.
constexpr int kRowTop = 500, kRowStep = 350;
}  // namespace

Form4::Form4(QWidget* parent) : Form4(core::shared(), parent) {}

Form4::Form4(core::SharedState& s, QWidget* parent) : QDialog(parent), s_(s) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("分线器设置"));
    twips::fixedSize(this, 8280, 3720);
    core::windows::setDecorations(this, core::windows::kDialogDecorations);

    Frame1 = new QGroupBox(QStringLiteral("分机"), this);
    twips::place(Frame1, 240, 120, 6015, 975);
    cbFenji = twips::combo(Frame1, 480, 360, 3855, 300);
    cbFenji->setObjectName(QStringLiteral("cbFenji"));

    Frame = new QGroupBox(QStringLiteral("中继器"), this);
    twips::place(Frame, 240, 1200, 6015, 2295);
    struct Header {
        const char* text;
        int left;
    };
    for (const Header& h : {Header{"仓房", 480}, Header{"副线", 1455}, Header{"逻辑编号", 2460},
                            Header{"点数", 3465}})
        twips::label(Frame, QString::fromUtf8(h.text), h.left, 255, 1005, 255)
            ->setAlignment(Qt::AlignCenter);

    CommBC = twips::button(this, QStringLiteral("保存"), 6960, 240, 855, 375);
    CommEXIT = twips::button(this, QStringLiteral("退出"), 6960, 840, 855, 375);
    for (QPushButton* b : {CommBC, CommEXIT}) b->setAutoDefault(false);
    connect(CommBC, &QPushButton::clicked, this, &Form4::CommBC_Click);
    connect(CommEXIT, &QPushButton::clicked, this, &Form4::CommEXIT_Click);
    connect(cbFenji, &QComboBox::activated, this, &Form4::cbFenji_Click);

    // One placeholder row is shown before any unit is chosen.
    BuildSplitterRows(1);
    twips::centreOnScreen(this);
    Form_Load();
}

void Form4::Form_Load() {
    const auto units = core::ListExtensionUnits(s_);
    // With no unit the combo stays empty, so CommBC_Click returns at once.
    if (units.empty()) {
        // Without a storehouse there is no unit and nothing to save.
        CommBC->setEnabled(false);
        platform::msgBox(QStringLiteral("没有建立库!!"), platform::MsgButtons::Ok,
                         QStringLiteral("注意!"));
        return;
    }
    for (std::int16_t u : units) cbFenji->addItem(QString::number(u));
    cbFenji->setCurrentIndex(0);
    // Shows the first unit as if the user had picked it.
    cbFenji_Click();
}

void Form4::BuildSplitterRows(int n) {
    // Widgets are only added, never removed. Extra rows are hidden and reused later, and n is at
    // least 1, so an empty unit still shows one row of zeros.
    n = std::max(n, 1);
    auto lockedBox = [this](int left, int top) {
        auto* b = new QLineEdit(Frame);
        twips::place(b, left, top, 950, 270);
        b->setReadOnly(true);
        b->setAlignment(Qt::AlignCenter);
        b->setBackgroundRole(QPalette::Button);
        b->setAutoFillBackground(true);
        return b;
    };
    for (int i = static_cast<int>(CF.size()); i < n; ++i) {
        const int top = kRowTop + kRowStep * i;
        CF.push_back(lockedBox(500, top));
        FX.push_back(twips::combo(Frame, 1500, top, 950, 300));
        FX.back()->addItems({QStringLiteral("0"), QStringLiteral("1")});
        BH.push_back(lockedBox(2500, top));
        DS.push_back(lockedBox(3500, top));
        XL.push_back(twips::button(Frame, QStringLiteral("地址"), 4500, top, 950, 300));
        XL.back()->setAutoDefault(false);
        // i is captured by value, so each row's handlers know their own index.
        connect(FX.back(), &QComboBox::activated, this, [this, i] { FX_Click(i); });
        connect(XL.back(), &QPushButton::clicked, this, [this, i] { XL_Click(i); });
    }
    for (int i = 0; i < static_cast<int>(CF.size()); ++i) {
        const bool shown = i < n;
        for (QWidget* w : std::initializer_list<QWidget*>{CF[i], FX[i], BH[i], DS[i], XL[i]})
            w->setVisible(shown);
        if (!shown) continue;
        CF[i]->setText(QStringLiteral("0"));
        FX[i]->setCurrentIndex(0);
        BH[i]->setText(QStringLiteral("0"));
        DS[i]->setText(QStringLiteral("0"));
    }
    // For example, n = 3 gives 500 + 700 + 600 = 1800 twips for the frame and 1200 + 1800 + 1000 =
    // 4000 twips for the window.
    const int frameHeight = kRowTop + kRowStep * (n - 1) + 300 + 300;
    twips::place(Frame, 240, 1200, 6015, frameHeight);
    twips::fixedSize(this, 8280, 1200 + frameHeight + 1000);
}

void Form4::cbFenji_Click() {
    bool ok = false;
    const int unit = cbFenji->currentText().toInt(&ok);
    // Text that is not a number, such as an empty combo, leaves the shown unit unchanged.
    if (!ok) return;
    unit_ = unit;
    houses_ = splitters::unitHouses(unit, s_);
    rows_ = splitters::FillSplitterRows(unit, s_);
    // Rebuilding resets every visible row to zeros before the loop writes the stored values.
    BuildSplitterRows(static_cast<int>(rows_.size()));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto& r = rows_[i];
        if (r.house == 0) continue;  // the placeholder row shows 0 everywhere
        CF[i]->setText(r.name);
        BH[i]->setText(QString::number(r.k));
        FX[i]->setCurrentIndex(r.line != 0 ? 1 : 0);
        DS[i]->setText(QString::number(r.points));
    }
    // A value no window takes is told as the unit is shown; the save refuses it.
    if (const QString wrong = splitters::unitRefusal(unit, rows_, s_); !wrong.isEmpty())
        platform::msgBox(wrong, platform::MsgButtons::Ok, QStringLiteral("注意"));
}

void Form4::FX_Click(int i) {
    if (i < 0 || i >= visibleRows()) return;
    std::vector<int> lines;
    // Collects the current lines of all visible rows, applies the rule for the clicked row, then
    // writes the result to both the combos and rows_. 保存 is enabled even if nothing changed.
    for (int j = 0; j < visibleRows(); ++j) lines.push_back(FX[j]->currentIndex());
    splitters::applyLineRule(lines, i, FX[i]->currentIndex());
    for (int j = 0; j < visibleRows(); ++j) {
        FX[j]->setCurrentIndex(lines[j]);
        rows_[j].line = lines[j];
    }
    CommBC->setEnabled(true);
}

void Form4::XL_Click(int i) {
    // The placeholder row (house 0) has no splitter to open.
    if (i < 0 || i >= visibleRows() || rows_[i].house == 0) return;
    const int h = rows_[i].house, k = rows_[i].k;
    // Display runs before showModal, and the row's logical number k serves as the splitter number.
    forms::Form13().Display(h, k);
    core::windows::openers().showModal(core::windows::WindowId::Form13);
    const int c = core::CountSensorsOnSplitter(static_cast<std::int16_t>(h),
                                               static_cast<std::int16_t>(k), s_);
    // Only a changed sensor count updates the row and marks unsaved data.
    if (DS[i]->text().toInt() != c) {
        DS[i]->setText(QString::number(c));
        rows_[i].points = c;
        CommBC->setEnabled(true);
    }
}

bool Form4::save() {
    // Takes the lines from the combos first, so rows_ matches the screen.
    for (int j = 0; j < visibleRows(); ++j) rows_[j].line = FX[j]->currentIndex();
    const QString notSaved = QStringLiteral("分线器设置未能保存，数据库未作改动。");
    // A storehouse left out for its layout would lose its rows.
    if (const QString wrong = splitters::unitLayoutRefusal(unit_, s_); !wrong.isEmpty()) {
        platform::msgBox(notSaved + QStringLiteral("\n\n") + wrong, platform::MsgButtons::Ok,
                         QStringLiteral("注意"));
        return false;
    }
    const auto r = splitters::saveSplitterRows(*s_.data.MainDataEnv->conn, houses_, rows_);
    if (!r.ok) {
        if (r.dbFailure)
            core::windows::tellFailure(r.message);
        else
            platform::msgBox(notSaved + QStringLiteral("\n\n") + r.message,
                             platform::MsgButtons::Ok, QStringLiteral("注意"));
        return false;
    }
    // Lookups and the measurement read the splitters through the shared recordset.
    if (s_.data.RsBuildType && s_.data.RsBuildType->isOpen()) s_.data.RsBuildType->requery();
    CommBC->setEnabled(false);
    return true;
}

void Form4::CommBC_Click() {
    // No unit was ever listed, so there is nothing to save.
    if (cbFenji->count() == 0) return;
    save();
}

void Form4::CommEXIT_Click() {
    // If the user answers Yes and the save fails, the window stays open. If the user answers No,
    // it closes without saving.
    if (CommBC->isEnabled() &&
        platform::msgBox(QStringLiteral("您的数据已改变,是否保存?"), platform::MsgButtons::YesNo,
                         QStringLiteral("注意")) == platform::MsgResult::Yes &&
        !save())
        return;
    reject();
}

}  // namespace config
