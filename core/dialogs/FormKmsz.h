// The depot-name dialog "库名设置": writes a new depot name into StoreName;
// the main window shows it from the next start.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace core {

class FormKmsz : public QDialog {
    Q_OBJECT
public:
    explicit FormKmsz(QWidget* parent = nullptr);

    QLabel* Label1;  // "当前库名："
    QLabel* Label3;  // the current name
    QLabel* Label2;  // "设置库名："
    QLineEdit* Text1;
    QLabel* Label4;         // the red note
    QPushButton* Command1;  // "修改"

    void Command1_Click();
    void done(int r) override;
};

}  // namespace core
