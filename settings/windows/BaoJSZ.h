// The alarm limits window "报警设置": one storehouse at a time, its four
// quarter alarm temperatures and the allowed number of hot points.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace settings {

class BaoJSZ : public QDialog {
    Q_OBJECT
public:
    explicit BaoJSZ(QWidget* parent = nullptr);  // the load steps

    QComboBox* Combo1;                            // storehouses; each entry carries its HouseNo
    std::vector<QLineEdit*> Text1;                // 0 to 3 the quarters, 4 the count
    QPushButton *Command3, *Command1, *Command2;  // 缺省, 应用, 关闭

    void Combo1_Click();
    void Command3_Click();
    void Command1_Click();
};

}  // namespace settings
