// The technical-support dialog "技术支持": the support address, and
// "创建报告", which opens jcreport.txt in the station folder with the
// desktop's text editor.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <functional>

namespace core {

class Formjs : public QDialog {
    Q_OBJECT
public:
    explicit Formjs(QWidget* parent = nullptr);

    QGroupBox* Frame1;  // "连接主页"
    QLabel* Label1;
    QLineEdit* Text1;       // support web address
    QPushButton* Command1;  // "公司主页"
    QGroupBox* Frame2;      // "技术支持"
    QLabel* Label2;
    QLabel* Label3;         // support e-mail address
    QPushButton* Command2;  // "创建报告"
    QPushButton* Command4;  // "确定"
    QPushButton* Command5;  // "取消"

    // How a file is opened with the desktop's editor (tests replace it);
    // returns false when nothing could open it.
    static void setFileOpener(std::function<bool(const QUrl&)> opener);

    void Command2_Click();
    void done(int r) override;
};

}  // namespace core
