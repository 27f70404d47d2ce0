// The fan status window "ORVA5200-K 型通风机状态": the eight fans of one
// storehouse with their state, a run and a stop button per fan and a master
// stop. A command stores the switches, selects the storehouse's extension
// unit on the measurement window and starts a round there: the window hides
// while the round starts and shows again after, modal all along (it is a
// plain window with its own modal wait, since a dialog's exec() would end at
// the hide).
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

#include "core/windows/destroy_guard.h"
#include "core/windows/image_widgets.h"
#include "ventilation/fans/fan_status.h"

namespace ventilation {

class FormTFJZT : public QWidget {
    Q_OBJECT
public:
    explicit FormTFJZT(QWidget* parent = nullptr);  // the load steps

    static constexpr int kLegend = 8;      // index of the legend pictures
    static constexpr int kMasterStop = 9;  // ImageStop(9)

    QGroupBox* Frame1;  // "通风机状态"
    QComboBox* Combo1;
    std::array<QLabel*, 8> Label1{};
    std::array<QLineEdit*, 8> Text1{};
    std::array<QFrame*, 8> Frame2{};
    // Index k < 8: fan k+1; 8: the legend row; ImageStop(9): the master stop.
    std::array<core::windows::ImageButton*, 9> imgOpen{}, imgStop{}, imgrun{}, ImageRun{};
    std::array<core::windows::ImageButton*, 10> ImageStop{};
    QPushButton* CommandTC;

    void Form_Activate();
    void Combo1_Click();
    void ImageRun_Click(int index);
    void ImageStop_Click(int index);
    void CommandTC_Click();
    // The unload steps (flags, the start button's caption), then the window goes.
    void Unload();

    // The fans as shown (true: "开" with the running indicator).
    const FanDisplay& fanDisplay() const { return display_; }

signals:
    void unloaded();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void load();
    void command(FanButton b, int fan);
    void paintFans();

    FanDisplay display_{};
    QString shownName_;         // remembered between activations
    std::int16_t shownNo_ = 0;  // its number, 0 when it names no storehouse
    core::windows::DestroyGuard guard_{this};
};

}  // namespace ventilation
