// The modem terminal "远程测量": a dial-up modem on a serial port of its own
// (never the control's). It opens and closes the port, initialises the modem
// once per loading, dials by tone, hangs up, passes typed keys to the modem
// and shows the modem's result codes as Chinese messages. "退出" only hides
// it; the measurement window unloads it when that window closes.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "measure/modem/modem_line.h"

namespace measure {

// Values of the window that outlive its loading (kept by its accessor).
struct TerminalVariables {
    QString LastNumber;   // the number dialled last; read from PHON.DAT at load
    QString ReplyBuffer;  // what the modem sent, as far as its result codes need
    bool ModemInitialised = false;
};

class frmTerminal : public QWidget {
    Q_OBJECT
public:
    explicit frmTerminal(TerminalVariables& vars, QWidget* parent = nullptr);  // the load steps
    ~frmTerminal() override;

    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;
    QLabel* Label1;
    QPlainTextEdit* txtTerm;
    modem::ModemLine MSComm1;
    // The port is read only while this is on ("Timer3" runs).
    bool Timer3 = false;

    void Command1_Click();  // "设置端口"
    void Command2_Click();  // "打开端口" / close
    void Command3_Click();  // "拨号"
    void Command4_Click();  // "挂断"
    void Command5_Click();  // "退出"

    // Received text: the messages of the result codes it completes.
    void ShowReceived(const QString& text);

    const TerminalVariables& vars() const { return vars_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void addLine(const QString& text);
    void caretToEnd();
    void pollPort();

    TerminalVariables& vars_;
};

}  // namespace measure
