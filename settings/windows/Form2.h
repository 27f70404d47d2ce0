// The alarm analysis window "报警分析": the quarter, the alarm temperature,
// the allowed and the counted high points and the verdict picture of the
// shown measurement; "继续分析" walks the other measurements of that day,
// "重新分析" returns to the shown one, "查看高温" lists the high points.
// Modeless, one instance.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>

#include "core/windows/image_widgets.h"
#include "settings/alarms/alarm_walk.h"

namespace settings {

class Form2 : public QDialog {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);  // the load steps
    ~Form2() override;

    QLabel* Label4;  // the analysed storehouse's name (read by FormGw)
    QLabel* Label3;
    QLabel* Label7;                   // AnalysisDay
    std::array<QLabel*, 4> Label2{};  // quarter, alarm temperature, allowed, counted
    core::windows::PictureBox* Image1;
    QPushButton *Command2, *ComFX, *Command3, *Command1;
    QTimer Timer1;
    std::array<QPixmap, 7> AlarmPictures;

    void Form_Activate();
    void Command2_Click();  // 重新分析
    void ComFX_Click();     // 继续分析
    void Command3_Click();  // 查看高温
    void Command1_Click();  // 关闭
    void Timer1_Timer();
    void Unload();

    const AlarmWalk& walk() const { return walk_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void showAnalysis();
    void showFigures();
    void showVerdict();
    void loadPictures();

    AlarmWalk walk_;
    bool unloading_ = false;
};

}  // namespace settings
