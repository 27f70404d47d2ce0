// The analysis settings window "分析设置": colour thresholds and schemes, the
// point-click choice, alarm control and margin, year-curve shape, the
// invalid-value stand-in and the measuring schedule.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "settings/analysis/analysis_settings.h"

namespace settings {

class SheZhiWS : public QDialog {
    Q_OBJECT
public:
    explicit SheZhiWS(QWidget* parent = nullptr);  // the load steps

    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5, *Frame6;
    QLineEdit *Text1, *Text2, *Text3, *Text5;  // 低温点, 高温点, 曲线无效值, 报警差值
    QCheckBox *Check1, *Check2;                // 文字颜色, 图形显示
    QRadioButton *Option1, *Option6, *Option2;  // 月点曲线分析, 年点曲线分析, 温度点推理分析
    QRadioButton *Option4, *Option5;     // 手动, 自动
    std::vector<QRadioButton*> Option3;  // 连续, 不连续
    std::vector<QRadioButton*> Option7;  // 手动测温, 定时测温 (hidden), 巡回测温 (hidden)
    std::vector<QRadioButton*> Option8;           // 每月, 每周, 每日
    std::vector<QComboBox*> Combo1;               // day of the month, weekday
    std::vector<QLineEdit*> Text4;                // the three times
    QPushButton *Command3, *Command1, *Command2;  // 缺省, 确定, 取消

    void Option7_Click(int index);
    void Option8_Click(int index);
    void Command3_Click();
    void Command1_Click();

private:
    QButtonGroup *curveGroup_, *alarmGroup_, *joinGroup_, *kindGroup_, *scheduleGroup_;
    void showRows(const analysis::ScheduleRows& rows);
};

}  // namespace settings
