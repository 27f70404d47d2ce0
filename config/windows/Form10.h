// Form10, "仓房信息": browses the storehouse master records (the shared
// StoreHouse recordset's current row) and saves a storehouse's type code,
// dimensions and design capacity. Numbers and names are the layout editor's.
#pragma once

#include <QDialog>
#include <array>

#include "config/records/house_records.h"
#include "core/state/shared_state.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace config {

class Form10 : public QDialog {
    Q_OBJECT
public:
    // On the program's shared state.
    explicit Form10(QWidget* parent = nullptr);
    explicit Form10(core::SharedState& s, QWidget* parent = nullptr);

    QGroupBox* Frame3;
    std::array<QComboBox*, 2> Combo2{};  // number, name (disabled)
    std::array<QComboBox*, 7>
        Combo1{};           // type name list, code, length, width, height, angle, capacity
    QPushButton* Command1;  // 前翻
    QPushButton* Command2;  // 后翻
    QPushButton* Command3;  // 保存
    QPushButton* Command4;  // 退出

    void ShowHouseRecord();
    QString TypeNameOf(const QString& code) const;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    void Form_Load();
    void Combo1_Click();
    bool empty() const;

    core::SharedState& s_;
    records::TypeLists types_;
};

}  // namespace config
