// The trend analysis window "粮情推理分析": the shown measurement of a
// storehouse beside its previous one, for the whole storehouse (CurveMode 6)
// or for the clicked point (CurveMode 5), and the keeper's opinion of the
// shown measurement. Every activation fills the fields afresh.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "core/windows/image_widgets.h"

namespace curves {

class SJfx : public QDialog {
    Q_OBJECT
public:
    explicit SJfx(QWidget* parent = nullptr);  // Form_Load

    QGroupBox *Frame4, *Frame1, *Frame2, *Frame5, *Frame3;
    std::array<QLabel*, 11> Label3{};  // today
    std::array<QLabel*, 9> Label4{};   // previous
    std::array<QLabel*, 5> Label5{};   // the point
    // "当天" and "上次" over the air values' block (0) and the averages' (1).
    std::array<QLabel*, 2> todayHeadings{}, previousHeadings{};
    QComboBox* Combo1;
    QPushButton* Command1;
    core::windows::PictureBox* Image1;
    std::array<QPixmap, 12> VerdictPictures;

    void Form_Activate();
    void InitNowT();
    void InitOldT();
    void Command1_Click();

protected:
    void closeEvent(QCloseEvent* e) override;  // the close box: stores nothing

private:
    void InitNowFlat();
    void LoadVerdictPictures();
    void writeToday(const QString& moisture);
    void writeTodayPoint();
    void writeTodayLayers();

    // The previous measurement's refusal once told: activating the window
    // again, as closing the box does, does not tell it again.
    QString toldRefusal_;
};

}  // namespace curves
