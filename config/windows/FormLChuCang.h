// FormLChuCang, "输入日期": a year-month-day picker for the grain records; 确定
// leaves the date in PickedDate ("yyyy-MM-dd"), 取消 and the close box leave "".
#pragma once

#include <QDate>
#include <QDialog>
#include <array>

#include "core/state/shared_state.h"

class QComboBox;
class QPushButton;

namespace config {

class FormLChuCang : public QDialog {
    Q_OBJECT
public:
    explicit FormLChuCang(QWidget* parent = nullptr);
    // `today` is the day the boxes start from.
    FormLChuCang(core::SharedState& s, const QDate& today, QWidget* parent = nullptr);

    std::array<QComboBox*, 3> Combo2{};  // year, month, day
    QPushButton *CommandGB, *CommandQX;

    void yearOrMonthChosen();
    void CommandGB_Click();
    void CommandQX_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void fillDays();

    core::SharedState& s_;
    QDate today_;
};

}  // namespace config
