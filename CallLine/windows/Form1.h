// The phone prompt "电话号码": the number typed into Text1 goes to
// EnteredNumber when "拨叫" is clicked; the close box leaves EnteredNumber as
// it was. CallLin shows it modally when it needs a number.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvisol {

class Form1 : public QDialog {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;

private:
    void Command1_Click();
};

}  // namespace tarvisol
