// The backup window "备份": one modal dialog for the five data-care
// operations chosen by BackupMode — 1 month backup, 2 month restore, 3 month
// delete, 4 configuration backup, 5 configuration restore.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "core/windows/hint_label.h"

namespace core {
struct SharedState;
}
namespace db {
class Connection;
}

namespace backup {

class FrmSChuL : public QDialog {
    Q_OBJECT
public:
    explicit FrmSChuL(QWidget* parent = nullptr);  // the load steps, for BackupMode
    ~FrmSChuL() override;

    QLabel* Label1;
    QComboBox* Combo1;                 // month texts, kept sorted
    core::windows::HintLabel* Label2;  // the backup folder cut in its middle when too long
    QPushButton* Command1;             // 确定
    QPushButton* Command2;             // 取消

    void Command1_Click();
    void Command2_Click();
    void reject() override;  // Esc and the close box unload it like 取消

    // Opens the work file (mode 1 also empties it); "临时文件未找到!" and the
    // window's close when it is missing (nullptr then).
    std::shared_ptr<db::Connection> beifen();
    void FillMonthList();
    // The configuration file in the station folder; "配置文件未找到!" and
    // the window's close when it is missing (nullptr then).
    std::shared_ptr<db::Connection> OpenConfigTables();

private:
    void monthBackup();
    void monthRestore();
    void monthDelete();
    void configBackup();
    void configRestore();
    void addMonth(const QString& month);

    core::SharedState& s_;
    QString backupFolder_;
};

}  // namespace backup
