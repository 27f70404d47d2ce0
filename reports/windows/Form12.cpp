/*
 * Runs the summary's date window: the year list is filled and today's year and month are shown at
 * load, the day list follows 250 ms later and after each month choice, and "确定" checks the three
 * texts through summaryDateOf before opening the report window for that day. An empty day list is
 * how a month without measurements, or a database without data, shows up, and "确定" then closes the
 * window.
 */
#include "reports/windows/Form12.h"

#include <QDateTime>
#include <QLabel>

#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_openers.h"
#include "core/windows/window_slot.h"
#include "platform/dialogs.h"
#include "reports/lookups/measurement_dates.h"
#include "reports/reports_windows.h"
#include "reports/summary/summary_report.h"
#include "reports/widgets/date_boxes.h"
#include "reports/windows/Form11.h"

namespace reports {

namespace {

namespace twips = core::windows::twips;

}  // namespace

Form12::Form12(QWidget* parent) : QDialog(parent), s_(core::shared()) {
    setWindowTitle(QStringLiteral("日期选择"));
    // No control box: the window closes through its own buttons only.
    twips::fixedSize(this, 4560, 2520);
    core::windows::setDecorations(this, {false, false, false, false});
    QLabel* prompt = twips::label(this, QStringLiteral("请选择日期："), 360, 300, 2400, 360);
    QFont pf(QStringLiteral("宋体"));
    pf.setPointSize(12);
    prompt->setFont(pf);
    const DateBoxes boxes = makeDateBoxes(this, {360, 1800, 2940}, {1035, 735, 735}, 840, 330);
    Combo1 = boxes.year;
    Combo2 = boxes.month;
    Combo3 = boxes.day;
    QFont boxFont(QStringLiteral("宋体"));
    boxFont.setPointSizeF(10.5);
    for (QComboBox* c : {Combo1, Combo2, Combo3}) c->setFont(boxFont);
    Command1 = twips::button(this, QStringLiteral("确定"), 840, 1620, 1200, 420);
    Command2 = twips::button(this, QStringLiteral("退出"), 2520, 1620, 1200, 420);

    // Repeating, but its handler stops it on the first tick, so the day list is filled only once
    // on load.
    Timer1.setInterval(250);
    Timer1.setSingleShot(false);
    connect(&Timer1, &QTimer::timeout, this, &Form12::Timer1_Timer);
    // Only a month choice rebuilds the day list.
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Command1, &QPushButton::clicked, this, &Form12::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form12::Command2_Click);
    twips::centreOnScreen(this);
    Form_Load();
}

void Form12::Form_Load() {
    Combo1->addItems(summaryYears());
    const QString now =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The yyyy-MM-dd format puts the year at 0..3 and the two-digit month at 5..6, matching the
    // "01".."12" list.
    Combo1->setCurrentText(now.mid(0, 4));
    Combo2->setCurrentText(now.mid(5, 2));
    Timer1.start();
}

void Form12::Timer1_Timer() {
    Timer1.stop();
    Combo2_Click();
}

void Form12::Combo2_Click() {
    // Emptied first, so an early return leaves no day and Command1_Click treats the month as
    // having no summary.
    setDayList(Combo3, {});
    Combo3->setEditText(QString());
    db::Connection* conn = s_.data.MainDataEnv ? s_.data.MainDataEnv->conn.get() : nullptr;
    if (!conn || !conn->scalar(QStringLiteral("select 1 from TestData limit 1")).isValid()) {
        platform::msgBox(QStringLiteral("库中无数据！"));
        return;
    }
    setDayList(Combo3, measurementDays(*conn, Combo1->currentText().trimmed().toInt(),
                                       Combo2->currentText().trimmed().toInt()));
    // Selects the last day the lookup listed.
    if (Combo3->count() > 0) Combo3->setCurrentIndex(Combo3->count() - 1);
}

void Form12::Command1_Click() {
    // An empty day closes the window after the message, rather than leaving it open for another
    // choice.
    if (Combo3->currentText().isEmpty()) {
        platform::msgBox(QStringLiteral("对不起，该月没有汇总信息！"));
        core::windows::unloadForm(this);
        return;
    }
    const auto date =
        summaryDateOf(Combo1->currentText(), Combo2->currentText(), Combo3->currentText());
    if (!date) {
        // A typed text that names no day: say so and let the keeper correct it.
        platform::msgBox(QStringLiteral("所选日期无效，请重新选择年、月、日！"));
        return;
    }
    // Not through the openers: a summary that fails to load must leave this window open.
    core::windows::showAfresh(forms::Form11Slot(), {*date, this});
    // Closed after the report window is shown.
    core::windows::unloadForm(this);
}

void Form12::Command2_Click() {
    core::windows::unloadForm(this);
}

}  // namespace reports
