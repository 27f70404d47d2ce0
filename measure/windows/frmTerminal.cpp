/*
 * Runs the modem terminal window. The constructor builds the controls and then performs the load
 * steps: it reads the stored modem settings, port and handshake, then the last dialled number. The
 * five buttons drive the line MSComm1: they configure it, open or close it (initialising the modem
 * once), dial, hang up, and hide the window. Incoming bytes arrive through readyRead into
 * pollPort, which reads only while Timer3 is on. ShowReceived turns those bytes into messages
 * using the shared TerminalVariables, which outlive the window.
 */
#include "measure/windows/frmTerminal.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_openers.h"
#include "core/windows/window_slot.h"
#include "measure/measure_windows.h"
#include "measure/modem/dial_string.h"
#include "measure/modem/modem_reply.h"
#include "measure/modem/phone_file.h"
#include "measure/windows/frmProperties.h"
#include "platform/dialogs.h"
#include "platform/gbk.h"
#include "platform/station_folder.h"
#include "platform/twips.h"

namespace measure {

namespace twips = core::windows::twips;

namespace {

// Sent in this order, each followed by CR LF, only on the first successful open after loading;
// ModemInitialised guards this.
const char* const kInitCommands[] = {"ATz", "AT&F&C1&K3&Q5E0S7=60S46=2S48=7"};
// Once the box holds more than kTrimAbove characters, its first kTrimBy characters are cut before
// new text is shown, so 16001 characters become 11905.
constexpr int kTrimAbove = 16000, kTrimBy = 4096;

// Every warning in this window goes through here, as an OK-only box with a warning icon.
void warn(const QString& description) {
    platform::msgBox(description, platform::MsgButtons::Ok, QString(), platform::MsgIcon::Warning);
}

}  // namespace

frmTerminal::frmTerminal(TerminalVariables& vars, QWidget* parent)
    : QWidget(parent, Qt::Window), vars_(vars) {
    setWindowTitle(QStringLiteral("远程测量"));
    twips::fixedSize(this, 5910, 3795);
    core::windows::setDecorations(this, {true, false, false, false});

    Label1 = new QLabel(QStringLiteral("响应信息"), this);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    twips::place(Label1, 120, 120, 2000, 300);

    txtTerm = new QPlainTextEdit(this);
    txtTerm->setObjectName(QStringLiteral("txtTerm"));
    twips::place(txtTerm, 120, 450, 4200, 3120);
    txtTerm->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtTerm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtTerm->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Installing the filter lets eventFilter send typed keys to the modem instead of into the box.
    txtTerm->installEventFilter(this);

    // All five buttons share one left edge and size, and their tops step by 600: 450, 1050, 1650,
    // 2250, 2850.
    auto button = [this](const char* caption, int top) {
        auto* b = twips::button(this, QString::fromUtf8(caption), 4500, top, 1215, 450);
        return b;
    };
    Command1 = button("设置端口", 450);
    Command2 = button("打开端口", 1050);
    Command3 = button("拨号", 1650);
    Command4 = button("挂断", 2250);
    Command5 = button("退出", 2850);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    // Each readyRead from the line reaches pollPort, which decides whether anything is read.
    connect(&MSComm1, &modem::ModemLine::readyRead, this, [this] { pollPort(); });

    // Load.
    txtTerm->clear();
    QPalette pal = txtTerm->palette();
    pal.setColor(QPalette::Text, Qt::blue);
    txtTerm->setPalette(pal);
    core::windows::twips::centreOnScreen(this);

    // A value left empty in the store is not applied, so the line keeps what it has.
    const modem::StoredModemSettings stored = modem::ModemSettingsStore::read();
    QString error;
    // A refused settings string ends loading here, leaving ModemInitialised and LastNumber
    // untouched.
    if (!stored.settings.isEmpty() && !MSComm1.setSettings(stored.settings, &error)) {
        warn(error);
        return;  // the rest of the loading is skipped
    }
    if (!stored.port.isEmpty()) {
        bool ok = false;
        // Surrounding blanks are tolerated; text that is no number is skipped without a warning.
        const int n = stored.port.trimmed().toInt(&ok);
        if (ok) MSComm1.setPortNumber(n);  // a number the port refuses is passed over
    }
    if (!stored.handshake.isEmpty()) {
        bool ok = false;
        const int mode = stored.handshake.trimmed().toInt(&ok);
        if (!ok || !MSComm1.setHandshaking(mode, &error)) {
            // A handshake that is no number is reported with the stored text itself; one the line
            // refuses is reported with the line's own error.
            warn(ok ? error : QStringLiteral("无效的握手方式：%1").arg(stored.handshake));
            return;
        }
    }
    // Reached only when every stored value was accepted; it makes the next open send the
    // initialisation commands again.
    vars_.ModemInitialised = false;
    vars_.LastNumber = modem::ReadPhoneFile(platform::stationFolder());
}

frmTerminal::~frmTerminal() = default;

void frmTerminal::caretToEnd() {
    txtTerm->moveCursor(QTextCursor::End);
}

void frmTerminal::addLine(const QString& text) {
    txtTerm->insertPlainText(text + QLatin1Char('\n'));
}

void frmTerminal::Command1_Click() {
    // The slot's variables are filled before showModal, so the properties dialog, whose
    // constructor takes a PropertiesVariables, works on this terminal's line with this window as
    // parent.
    forms::frmPropertiesSlot().variables() = {&MSComm1, this};
    core::windows::openers().showModal(core::windows::WindowId::frmProperties);
}

// Toggles the port; any error from open is shown only after Timer3 has followed the new state.
void frmTerminal::Command2_Click() {
    QString error;
    if (MSComm1.isOpen()) {
        MSComm1.close();
    } else {
        MSComm1.open(&error);
    }
    Timer3 = MSComm1.isOpen();
    if (!error.isEmpty()) warn(error);
    // The port is closed here whether it was just closed or failed to open: the reply buffer is
    // reset and reading stays off.
    if (!MSComm1.isOpen()) {
        vars_.ReplyBuffer = QStringLiteral(" ");
        addLine(QStringLiteral("端口已关闭 "));
        return;
    }
    Timer3 = true;
    // A reopen within the same loading only logs; the first open sends kInitCommands.
    if (vars_.ModemInitialised) {
        caretToEnd();
        addLine(QStringLiteral("端口已打开"));
    } else {
        for (const char* c : kInitCommands) MSComm1.write(QByteArray(c) + "\r\n");
        addLine(QStringLiteral("端口打开初始化"));
    }
    vars_.ModemInitialised = true;
}

void frmTerminal::Command3_Click() {
    QString number;
    // Cancelling, or confirming an empty entry, does nothing; the last number is offered as the
    // default.
    if (!platform::inputBox(QStringLiteral("输入电话号码:"), QStringLiteral("拨打电话号码"),
                            vars_.LastNumber, &number) ||
        number.isEmpty())
        return;
    // The number becomes part of a command line: nothing may end that line or
    // start another command.
    QChar bad;
    if (!modem::checkDialString(number, &bad)) {
        warn(modem::dialRefusedMessage(bad));
        return;
    }
    // Stored before the open check, so a number typed while the port is closed is still offered
    // next time and saved on exit.
    vars_.LastNumber = number;
    if (!MSComm1.isOpen()) {
        platform::msgBox(QStringLiteral("端口没有打开!"), platform::MsgButtons::Ok);
        return;
    }
    QString error;
    // The checked number is converted to Latin-1 and sent as a tone-dial command.
    if (!MSComm1.write("ATDT" + number.toLatin1() + "\r\n", &error)) {
        warn(error);
        return;
    }
    addLine(QStringLiteral("拨号") + number);
}

void frmTerminal::Command4_Click() {
    QString error;
    // The hang-up command is attempted even on a closed port; its error is shown only after the
    // DTR pulse and the close.
    MSComm1.write("ATH0\r\n", &error);
    addLine(QStringLiteral("挂机"));
    if (MSComm1.isOpen()) {
        // Let the hang-up command leave before DTR drops and the port closes.
        MSComm1.port().waitForBytesWritten(500);
    }
    MSComm1.pulseDtr();
    MSComm1.close();
    if (!error.isEmpty()) warn(error);
}

void frmTerminal::Command5_Click() {
    // The last number is saved to the station folder before the window hides; unloading is left to
    // the measurement window.
    modem::WritePhoneFile(platform::stationFolder(), vars_.LastNumber);
    Timer3 = false;
    hide();
    platform::msgBox(QStringLiteral("请等待半分钟后再进行测量,以保证数据能正常传送!"),
                     platform::MsgButtons::Ok);
}

void frmTerminal::pollPort() {
    // While Timer3 is off or the port is closed, nothing is read.
    if (!Timer3 || !MSComm1.isOpen()) return;
    const QByteArray bytes = MSComm1.readAll();
    // Received bytes are decoded from GBK before they are shown.
    if (!bytes.isEmpty()) ShowReceived(platform::fromGbk(bytes));
}

void frmTerminal::ShowReceived(const QString& text) {
    // Text is cut from the start of the document, so the newest lines stay.
    if (txtTerm->toPlainText().size() > kTrimAbove) {
        QTextCursor c(txtTerm->document());
        c.movePosition(QTextCursor::Start);
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, kTrimBy);
        c.removeSelectedText();
    }
    caretToEnd();
    // New text joins the buffer before the message is taken, so the message comes from everything
    // buffered; the buffer is trimmed only afterwards.
    vars_.ReplyBuffer += text;
    const QString message = modem::modemReplyMessage(vars_.ReplyBuffer);
    modem::trimReplyBuffer(vars_.ReplyBuffer);
    if (!message.isEmpty()) addLine(message);
    caretToEnd();
}

bool frmTerminal::eventFilter(QObject* o, QEvent* e) {
    // Only keys that produce text go to the modem, and only while the port is open; keys such as
    // arrows reach the box as usual.
    if (o == txtTerm && e->type() == QEvent::KeyPress && MSComm1.isOpen()) {
        const QString typed = static_cast<QKeyEvent*>(e)->text();
        if (!typed.isEmpty()) {
            // The modem does not echo (E0): the key goes to it, not into the box.
            QString error;
            if (!MSComm1.write(platform::toGbk(typed), &error)) warn(error);
            caretToEnd();
            // Returning true keeps the key from being inserted into the box.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void frmTerminal::closeEvent(QCloseEvent* e) {
    // The window's close box unloads it, as in the measurement window's close.
    Timer3 = false;
    core::windows::unloadForm(this);
    e->accept();
}

}  // namespace measure
