// The high-point list "查看高温": every point of the storehouse the alarm
// analysis window shows that is at or above the alarm threshold, grouped by
// layer. Modal, opened by the alarm window's "查看高温" only; the list is
// built afresh at each opening.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace settings {

class Form2;

// What the slot hands a new list: the alarm window it opens from.
struct FormGwVariables {
    const Form2* alarm = nullptr;
};

class FormGw : public QDialog {
    Q_OBJECT
public:
    explicit FormGw(const Form2& alarm, QWidget* parent = nullptr);
    explicit FormGw(FormGwVariables& vars) : FormGw(*vars.alarm) {}

    QLabel *Label2, *Label1, *LabelWZ, *LabelC, *LabelValue;
    QPlainTextEdit* Text1;
    QPushButton* Command1;

    int listMode() const { return mode_; }

private:
    int mode_ = 1;
};

// The list text for the alarm window's shown figures: mode 1 the shown
// measurement (PointTemps) with the shared grid and orientation; mode 2 the
// walked measurement (OldPointTemps) with the grid, kind and orientation of
// `houseName`, the shared grid put back afterwards.
QString buildHighPointList(const QString& houseName, int mode);

}  // namespace settings
