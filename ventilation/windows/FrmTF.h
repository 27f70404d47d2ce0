// The fan settings window "ORVA5200-K 型通风控制": one storehouse's fan
// settings (purpose, mode, kind of automatic ventilation, start delay) and
// the eight fan switches, shown from and stored into the fan table. Its OK
// button prepares the measurement window for choosing the storehouse to
// ventilate.
//
// The choices live in the controls; each step reads them into a
// FanSettingsView, lets the logic work on it and shows the result. Choosing
// an option in code runs the same handler as a click.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "ventilation/fans/fan_settings.h"

namespace ventilation {

class FrmTF : public QDialog {
    Q_OBJECT
public:
    explicit FrmTF(QWidget* parent = nullptr);  // the load steps

    QGroupBox* FrameTFJXZ;
    QComboBox* ComboCFMC;
    std::array<QLabel*, 8> Label4{};
    std::array<QGroupBox*, 8> FrameSD{};
    std::array<QRadioButton*, 16> Option1{};  // 2j "关", 2j+1 "开" of fan j+1
    QGroupBox* FrameMD;
    std::array<QRadioButton*, 3> OptionMD{};
    QGroupBox* FrameTFFS;
    std::array<QRadioButton*, 2> OptionTFFS{};
    QGroupBox* FrameZD;
    std::array<QRadioButton*, 2> OptionZD{};
    QGroupBox* FrameTFJYS;
    QLineEdit* Text1;
    QLabel* LabelWarning;
    QPushButton *CommandQD, *CommandYY, *CommandTC;

    // The apply step; false when nothing could be stored for a bad delay.
    bool CommandYY_Click();
    void CommandQD_Click();
    void CommandTC_Click();
    void ComboCFMC_Click();
    void OptionTFFS_Click();
    void optionClick();  // any other option, or the delay text changed

    // The choices as the controls hold them.
    FanSettingsView view() const;

public slots:
    void reject() override;

private:
    void buildControls();
    void load();
    // Shows what the logic chose: each chosen option as a click.
    void display(const FanSettingsView& v);
    static void choose(QRadioButton* b);
};

}  // namespace ventilation
