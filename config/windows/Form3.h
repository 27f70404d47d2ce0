// Form3, "仓房布点": browses the storehouses one at a time and adds, changes
// and deletes them through the storehouse service; hosts the layout-file
// import. The boxes keep the station's control names.
#pragma once

#include <QDialog>
#include <array>

#include "config/storehouse/storehouse_input.h"
#include "config/storehouse/storehouse_tables.h"
#include "core/state/shared_state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace config {

class Form3 : public QDialog {
    Q_OBJECT
public:
    // On the program's shared state.
    explicit Form3(QWidget* parent = nullptr);
    explicit Form3(core::SharedState& s, QWidget* parent = nullptr);

    std::array<QLineEdit*, 6> kszT{};  // name, unit, splitters, length, width, height
    QLineEdit* kszT1;                  // number, always disabled
    QComboBox* TypeCode;               // 平房仓 / 筒仓 / 其他
    QLineEdit* WaiWS;
    QLineEdit* NeiWS;
    QCheckBox* Check1;                    // 温度修正 (greyed: on, as stored)
    QLineEdit* Text1;                     // correction
    std::array<QLineEdit*, 6> budianc{};  // hidden: columns 10 to 15
    QCheckBox* FxqGG0;
    QCheckBox* FxqGG1;
    QCheckBox* FxqGG2;
    QPushButton* CommUP;      // 上一个
    QPushButton* CommDOWN;    // 下一个
    QPushButton* CommADD;     // 添加
    QPushButton* CommUPDATE;  // 修改
    QPushButton* CommSAVE;    // 保存
    QPushButton* CommDEL;     // 删除
    QPushButton* Command1;    // 导入
    QPushButton* CommEXIT;    // 退出

    int EditMode = 0;  // 0 nothing begun, 1 adding, 2 changing
    int BrowsePos = 0;
    int HouseTotal = 0;
    int OldFenjiNo = 0;

    void EnableEditing(bool on);
    void CommUP_Click();
    void CommDOWN_Click();
    void CommADD_Click();
    void CommUPDATE_Click();
    // True when the save stored the storehouse.
    bool CommSAVE_Click();
    void CommDEL_Click();
    void Command1_Click();  // 导入
    void CommEXIT_Click();

    // Public procedures of the window.
    void DeleteCSb(int unit);
    bool detectCoor(int number);

    StorehouseBoxes boxes() const;

private:
    void buildControls();
    void Form_Load();
    void showRow();
    void NeiWS_Change();
    void WaiWS_Change();
    void Text1_Change();
    void Check1_Click();
    db::Connection& conn();
    void refuse(const QString& message, const QString& title = {});
    // A failed add, change or delete: the database's refusal is told as every
    // window tells one.
    void refuse(const ServiceResult& r);
    void showFileAgain();
    void readShown(int number, QVariantList buildInfor = {});

    core::SharedState& s_;
    ShownStorehouse shown_;                           // the storehouse the boxes show, as read
    const LayoutOverrides* pendingLayout_ = nullptr;  // set while the import saves
    bool resetting_ = false;                          // a check puts its own text back
};

}  // namespace config
