// The modem terminal's port dialog "通信端口属性": the port and its speed,
// written to the modem settings on OK.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "measure/modem/modem_line.h"

namespace measure {

// What the slot hands a new port dialog: the terminal's line and the terminal.
struct PropertiesVariables {
    modem::ModemLine* port = nullptr;
    QWidget* parent = nullptr;
};

// The port dialog "通信端口属性", shown modally by "设置端口".
class frmProperties : public QDialog {
    Q_OBJECT
public:
    explicit frmProperties(modem::ModemLine& port, QWidget* parent = nullptr);
    explicit frmProperties(PropertiesVariables& vars) : frmProperties(*vars.port, vars.parent) {}

    QTabWidget* tabSettings;
    QWidget* fraSettings;
    QComboBox* cboPort;
    QComboBox* cboSpeed;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void LoadPropertySettings();
    void cmdOK_Click();

private:
    modem::ModemLine& port_;
};

}  // namespace measure
