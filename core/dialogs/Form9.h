// Form9, "更改仓房名称": asks for another name when an imported storehouse's
// name is taken, and lets the keeper change its extension-unit number.
#pragma once

#include <QDialog>
#include <QString>

#include "core/state/shared_state.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

class Form9 : public QDialog {
    Q_OBJECT
public:
    explicit Form9(SharedState& s, QWidget* parent = nullptr);

    // Shows the dialog modally with `nams` and LayoutUnitNo; returns the name
    // confirmed (untrimmed) or "" when cancelled. OK also stores the unit
    // number (rounded, halves to even) into LayoutUnitNo.
    QString RenNames(const QString& nams);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void Command1_Click();
    void Command2_Click();

    SharedState& s_;
    QString result_;
};

// One-shot use: a fresh Form9 for one question.
QString RenNames(const QString& nams, SharedState& s, QWidget* parent = nullptr);

}  // namespace core
