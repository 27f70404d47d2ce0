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

// What the slot hands a new dialog: the state whose LayoutUnitNo it shows and
// stores (the program's when none), the window it asks over and the name it
// asks about.
struct Form9Variables {
    SharedState* s = nullptr;
    QWidget* parent = nullptr;
    QString nams;
};

class Form9 : public QDialog {
    Q_OBJECT
public:
    explicit Form9(SharedState& s, QWidget* parent = nullptr);
    explicit Form9(Form9Variables& vars);

    // Fills the dialog for one question: `nams` and LayoutUnitNo; no answer yet.
    void start(const QString& nams);
    // The name confirmed (untrimmed); "" until OK and after 取消. OK also
    // stores the unit number (rounded, halves to even) into LayoutUnitNo.
    const QString& answer() const { return result_; }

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

// Asks one question in a Form9 loaded afresh and shown modally; the name
// confirmed or "" when cancelled.
QString RenNames(const QString& nams, SharedState& s, QWidget* parent = nullptr);

}  // namespace core
