// FormLQXX, the grain records of one storehouse (GrainHouseNo): its fixed
// data, its GrainInfo rows to browse, and the operations 入仓, 出仓 and 检查
// that 保存 carries out.
#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "config/grain/grain_rows.h"
#include "config/records/house_records.h"
#include "core/state/shared_state.h"

class QComboBox;
class QGroupBox;
class QPushButton;

namespace config {

class FormLQXX : public QDialog {
    Q_OBJECT
public:
    explicit FormLQXX(QWidget* parent = nullptr);
    explicit FormLQXX(core::SharedState& s, QWidget* parent = nullptr);

    QGroupBox *Frame3, *Frame1, *Frame2;
    std::array<QComboBox*, grain::kGrainColumns> Combo2{};  // box i shows column i
    std::array<QComboBox*, 8> Combo1{};                     // type name, StoreHouse columns 2-8
    QPushButton *CommandQian, *CommandHou, *CommandTJ, *Command1, *CommandBC, *Command2, *CommandGB,
        *Commandjctj;

    grain::Operation GrainOperation = grain::Operation::None;
    int LoadedRows = 0;
    int ShownRow = 0;

    QString TypeNameOf(const QString& code) const;
    grain::GrainBoxes boxes() const;

    void CommandQian_Click();
    void CommandHou_Click();
    void CommandTJ_Click();
    void Command1_Click();
    void Commandjctj_Click();
    void CommandBC_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    bool loadLookups();
    void showInitialTexts();
    // The row table's rows as the load shows them; false when there are none.
    bool showGrainRows();
    void showRow(int r);
    void saveFailed(const db::DbError& e);
    void emptyOpenOutDate();
    QString pickDate();
    void variety_Click();

    core::SharedState& s_;
    records::TypeLists types_;
    std::vector<grain::GrainBoxes> rows_;
};

}  // namespace config
