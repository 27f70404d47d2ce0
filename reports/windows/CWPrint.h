// The print window "仓温打印": pick a day, "搜索" marks on the depot plan the
// storehouses measured that day, a click leaves one out, and "仓房打印" or
// "电缆打印" prints the report of every green storehouse. The buttons' state
// is PlanMarks; a run is runDayPrint. While a run lasts the date boxes, the
// plan and the buttons are disabled, so no second run starts inside it.
#pragma once

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "config/widgets/depot_plan.h"
#include "core/state/shared_state.h"
#include "core/windows/destroy_guard.h"
#include "reports/dayprint/plan_marks.h"
#include "reports/layouts/stored_report.h"

namespace reports {

class CWPrint : public QDialog {
    Q_OBJECT
public:
    explicit CWPrint(QWidget* parent = nullptr);

    config::DepotPlan* Picture1;
    QGroupBox *Frame1, *Frame2;
    QComboBox *Combo1, *Combo2, *Combo3;
    QPushButton *ChXun, *CPrintt, *CPrintL, *XAll, *QChu, *cmdClose;

    const PlanMarks& marks() const { return marks_; }
    bool searchNeeded() const { return searchNeeded_; }
    bool monthFlag() const { return monthFlag_; }
    bool running() const { return running_; }
    QDate shownDay() const { return shownDay_; }

    void Combo1_Click();  // a year chosen
    void Combo2_Click();  // a month chosen
    void Combo3_Change();
    void ChXun_Click();
    void Pch_Click(int index);
    void XAll_Click();
    void QChu_Click();
    void CPrintt_Click();
    void CPrintL_Click();
    void cmdClose_Click();

    void done(int r) override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void layoutHouseButtons();
    void fillYearList();
    void paintMarks();
    void printRun(StoredReportKind kind);
    void setRunning(bool on);
    QDate chosenDay() const;

    core::SharedState& s_;
    core::windows::DestroyGuard guard_{this};
    PlanMarks marks_;
    QDate shownDay_, searchedDay_;
    bool searchNeeded_ = false, monthFlag_ = true, running_ = false, restored_ = false;
    std::int16_t keptHouseNo_ = 0;
    QString workedYear_, workedMonth_;  // the boxes' texts the day list was made for
};

}  // namespace reports
