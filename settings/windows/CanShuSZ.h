// The measuring settings window "检测设置": port, unit type, wait time,
// outside sensors, measuring kind, local or remote measuring, measuring
// mode, host version and host type, and the per-row sections: calibration
// parameters of a unit, in-store sensor wiring and cable direction of a
// storehouse. Opened through the password window.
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

namespace settings {

class CanShuSZ : public QDialog {
    Q_OBJECT
public:
    explicit CanShuSZ(QWidget* parent = nullptr);  // the load steps

    // 检测参数
    QComboBox* Combo1;                 // 串口1 to 串口4
    QLineEdit *Text6, *Text3, *Text4;  // 分机类型, 等待时间, 仓库名称 (read-only)
    // Measuring kind and location
    QRadioButton *Option1, *Option2;  // 温度测量, 阻值校验
    QLineEdit* Text2;                 // 电阻
    QRadioButton *Option3, *Option4;  // 本地测温, 远程测温
    // 测量方式, 版本, 主机类型
    QRadioButton *Option8, *Option9, *Option10;
    QRadioButton *Option11, *Option12;  // Ver6.2, Ver4100-K
    QRadioButton *Option14, *Option13;  // KVT4-O, Pirm7283
    // 温湿位置
    QLineEdit* Text5;                      // 外温湿位置
    std::vector<QCheckBox*> Check1;        // 0 内温 有, 1 内湿 有, 2 外温 有, 3 外湿 有
    QComboBox* Combo3;                     // storehouse of the wiring; entries carry HouseNo
    QRadioButton *Option5, *Option6;       // 分机板, 分线器
    std::vector<QLineEdit*> Text7, Text8;  // 付线, 分线器, 点
    QPushButton* Command5;                 // 温湿位置缺省
    // 温度校准参数
    QComboBox* Combo2;                 // units; entries carry FenJi
    std::vector<QLineEdit*> Text1;     // 参数1 to 参数4
    QPushButton *Command3, *Command4;  // 参数缺省, 阻值恢复
    // 电缆方向
    QComboBox* Combo4;  // storehouse of the direction; entries carry HouseNo
    std::vector<QRadioButton*> Option7;
    // Buttons
    QPushButton *Command1, *Command2, *Command6;  // 应用, 关闭, 设置完成

    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Combo4_Click();

private:
    QButtonGroup *kindGroup_, *placeGroup_, *modeGroup_, *versionGroup_, *hostGroup_, *mountGroup_,
        *directionGroup_;
    void buildControls();
    void connectControls();
    void edited();
    void chooseVer62();
    void loadWiring(int houseNo);
    void setPositionBoxes(bool on);
};

}  // namespace settings
