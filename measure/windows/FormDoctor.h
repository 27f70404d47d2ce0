// The system diagnosis window "系统诊断": the control's three self-tests (the
// PC's serial port by loop-back, the host unit, one extension unit), each
// written with its outcome into a running log that can be cleared and saved.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "measure/doctor/diagnosis_log.h"

namespace zeda {
class ZedaInterface;
}

namespace measure {

// Values of the window that outlive its loading (kept by its accessor).
struct DoctorVariables {
    int TestKind = doctor::NoTest;  // the test started last
};

class FormDoctor : public QWidget {
    Q_OBJECT
public:
    explicit FormDoctor(DoctorVariables& vars, QWidget* parent = nullptr);  // the load steps
    ~FormDoctor() override;

    QPushButton *cmdComm, *cmdMain, *cmdSub, *cmdflush, *cmdSave;
    QComboBox* cbFenji;
    QLabel* Label1;
    QPlainTextEdit* edText;
    QFrame* Frame;  // hidden spot: a double-click shows the trace viewer
    QObject* ZEDA = nullptr;
    zeda::ZedaInterface* zeda() const { return zeda_; }

    void cmdComm_Click() { startTest(doctor::SerialTest); }
    void cmdMain_Click() { startTest(doctor::HostTest); }
    void cmdSub_Click() { startTest(doctor::UnitTest); }
    void cmdflush_Click() { edText->clear(); }
    void cmdSave_Click();
    void OnComm(int ComEven);

    void AppendDiagnosis(const QString& text, bool alarm);
    const DoctorVariables& vars() const { return vars_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void LoadDoctorUnits();
    void EnableTestButtons(bool enabled);
    void startTest(int kind);
    void ShowHostDetail();
    void ShowUnitDetail();

    DoctorVariables& vars_;
    zeda::ZedaInterface* zeda_ = nullptr;
    QString controlError_;
};

}  // namespace measure
