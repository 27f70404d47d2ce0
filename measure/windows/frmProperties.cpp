/*
 * A dialog for choosing a modem line's serial port and maximum speed. The constructor lays out a
 * tab with port and speed combo boxes in twips, then LoadPropertySettings fills both lists and
 * selects the line's current values. cmdOK_Click applies the chosen port and then the speed to the
 * line, saves both, and accepts. A failure shows a warning and keeps the dialog open. The dialog
 * acts on the line through a reference, so the line must outlive it.
 */
#include "measure/windows/frmProperties.h"

#include <QGroupBox>

#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "measure/modem/modem_settings.h"
#include "platform/dialogs.h"

namespace measure {

namespace twips = core::windows::twips;

namespace {

// A warning box with an OK button and no title.
void warn(const QString& description) {
    platform::msgBox(description, platform::MsgButtons::Ok, QString(), platform::MsgIcon::Warning);
}

}  // namespace

frmProperties::frmProperties(modem::ModemLine& port, QWidget* parent)
    : QDialog(parent), port_(port) {
    setWindowTitle(QStringLiteral("通信端口属性"));
    twips::fixedSize(this, 3435, 3225);
    core::windows::setDecorations(this, core::windows::kDialogDecorations);

    tabSettings = new QTabWidget(this);
    twips::place(tabSettings, 60, 60, 3315, 2400);
    fraSettings = new QWidget;
    tabSettings->addTab(fraSettings, QStringLiteral("设置"));

    twips::label(fraSettings, QStringLiteral("端口:"), 120, 180, 600, 300);
    cboPort = new QComboBox(fraSettings);
    cboPort->setObjectName(QStringLiteral("cboPort"));
    twips::place(cboPort, 780, 150, 1800, 330);
    auto* speedFrame = new QGroupBox(QStringLiteral("最大速度"), fraSettings);
    twips::place(speedFrame, 120, 690, 2900, 900);
    cboSpeed = new QComboBox(speedFrame);
    cboSpeed->setObjectName(QStringLiteral("cboSpeed"));
    twips::place(cboSpeed, 660, 330, 1800, 330);

    cmdOK = twips::button(this, QStringLiteral("确定"), 720, 2640, 1095, 420);
    cmdOK->setDefault(true);
    cmdCancel = twips::button(this, QStringLiteral("取消"), 1980, 2640, 1095, 420);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    core::windows::twips::centreOnScreen(this);
    LoadPropertySettings();
}

void frmProperties::LoadPropertySettings() {
    cboPort->clear();
    for (int n = 1; n <= 16; ++n) cboPort->addItem(QStringLiteral("Com%1").arg(n));
    cboSpeed->clear();
    for (const char* s : {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200",
                          "28800", "38400", "56000", "57600", "115200", "128000", "256000"})
        cboSpeed->addItem(QString::fromLatin1(s));
    const auto line = modem::parseLineSettings(port_.settings());
    // If the settings don't parse, or their speed isn't in the list, the speed box keeps its first
    // entry, 110.
    if (line) cboSpeed->setCurrentText(QString::number(line->baud));
    cboPort->setCurrentIndex(port_.portNumber() - 1);  // none selected beyond Com16
}

void frmProperties::cmdOK_Click() {
    const int oldPort = port_.portNumber();
    const int newPort = cboPort->currentIndex() + 1;
    QString error;
    // A port beyond Com16 leaves no entry selected, so newPort is 0 and the port number is left as
    // it was.
    if (newPort >= 1 && newPort != oldPort) {
        const bool wasOpen = port_.isOpen();
        port_.close();
        // The line is reopened only if it was open before and the new number was accepted.
        if (port_.setPortNumber(newPort, &error) && wasOpen) port_.open(&error);
        // On any error the old number is put back, and the speed is not applied.
        if (!error.isEmpty()) {
            warn(error);
            port_.setPortNumber(oldPort);
            return;
        }
    }
    QString speed = cboSpeed->currentText();
    speed.remove(QLatin1Char(' '));
    // For example "9600,N,8,1": 9600 baud, no parity, 8 data bits, 1 stop bit.
    if (!port_.setSettings(speed + QStringLiteral(",N,8,1"), &error)) {
        warn(error);
        return;
    }
    // The settings are saved only after both the port and the speed were accepted.
    modem::ModemSettingsStore::write(port_.settings(), port_.portNumber());
    accept();
}

}  // namespace measure
