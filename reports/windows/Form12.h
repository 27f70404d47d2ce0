// The date window "日期选择" of the monthly summary: year, month and the days
// of that month with measurements (the latest chosen), filled 250 ms after
// the window loads. "确定" shows the report window for the chosen day.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include "core/state/shared_state.h"

namespace reports {

class Form12 : public QDialog {
    Q_OBJECT
public:
    explicit Form12(QWidget* parent = nullptr);

    QComboBox *Combo1, *Combo2, *Combo3;
    QPushButton *Command1, *Command2;
    QTimer Timer1;

    void Combo2_Click();  // the day list of the chosen month
    void Command1_Click();
    void Command2_Click();

private:
    void Form_Load();
    void Timer1_Timer();

    core::SharedState& s_;
};

}  // namespace reports
