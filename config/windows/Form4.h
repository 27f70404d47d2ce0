// Form4, "分线器设置": the splitter rows of every storehouse wired to one
// extension unit — each splitter's secondary line and point count — with a
// button per row that opens the splitter's serial numbers (Form13) and
// recounts its sensors when that window closes.
#pragma once

#include <QDialog>
#include <vector>

#include "config/splitters/splitter_rows.h"
#include "core/state/shared_state.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace config {

class Form4 : public QDialog {
    Q_OBJECT
public:
    explicit Form4(QWidget* parent = nullptr);
    explicit Form4(core::SharedState& s, QWidget* parent = nullptr);

    QGroupBox *Frame1, *Frame;
    QComboBox* cbFenji;
    // Row i's controls; rows are made on demand and only hidden afterwards.
    std::vector<QLineEdit*> CF, BH, DS;
    std::vector<QComboBox*> FX;
    std::vector<QPushButton*> XL;
    QPushButton *CommBC, *CommEXIT;

    int visibleRows() const { return static_cast<int>(rows_.size()); }

    void cbFenji_Click();
    void FX_Click(int i);
    void XL_Click(int i);
    void CommBC_Click();
    void CommEXIT_Click();

private:
    void Form_Load();
    void BuildSplitterRows(int n);
    bool save();

    core::SharedState& s_;
    std::vector<splitters::SplitterRow> rows_;  // the visible rows
    std::vector<int> houses_;                   // the shown unit's storehouses
    int unit_ = 0;                              // the shown unit
};

}  // namespace config
