// The about box "关于 粮情测控系统": the application's title and version.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace core {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QPushButton* cmdOK;

    // "版本 " major.minor.revision of the program's version text.
    static QString versionText(const QString& applicationVersion);

    void done(int r) override;
};

}  // namespace core
