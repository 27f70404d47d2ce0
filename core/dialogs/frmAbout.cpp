/*
 * Builds the about box with fixed twips geometry, fills the title from the platform's application
 * title and the version line from the application's version text, and closes through the shared
 * form-unloading path.
 */
#include "core/dialogs/frmAbout.h"

#include <QCoreApplication>
#include <QVersionNumber>

#include "core/pictures/view_pictures.h"
#include "core/windows/form_activation.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_slot.h"
#include "platform/dialogs.h"
#include "platform/twips.h"

namespace core {

namespace twips = windows::twips;

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("关于 粮情测控系统"));
    twips::fixedSize(this, 5730, 2600);
    windows::setDecorations(this, windows::kDialogDecorations);
    picIcon = new QLabel(this);
    twips::place(picIcon, 240, 240, 600, 600);
    picIcon->setPixmap(windows::resourcePicture(102));
    lblTitle = new QLabel(this);
    twips::place(lblTitle, 1050, 240, 4400, 480);
    QFont f = lblTitle->font();
    // The title is four points larger than the label's default font, and bold.
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    lblTitle->setFont(f);
    lblVersion = new QLabel(this);
    twips::place(lblVersion, 1050, 780, 4400, 300);
    cmdOK = twips::button(this, QStringLiteral("确定"), 4125, 1800, 1260, 375);
    cmdOK->setDefault(true);  // Enter; Escape rejects the dialog as well
    connect(cmdOK, &QPushButton::clicked, this, [this] { windows::unloadForm(this); });
    windows::trackForm(this);

    // Load
    lblTitle->setText(platform::applicationTitle());
    lblVersion->setText(versionText(QCoreApplication::applicationVersion()));
}

QString frmAbout::versionText(const QString& applicationVersion) {
    QVersionNumber v = QVersionNumber::fromString(applicationVersion);
    return QStringLiteral("版本 %1.%2.%3")
        .arg(v.majorVersion())
        .arg(v.minorVersion())
        .arg(v.microVersion());
}

void frmAbout::done(int r) {
    // The form is flagged unloaded before deletion is scheduled and the base class closes it.
    setProperty(windows::kUnloadedProperty, true);
    deleteLater();
    QDialog::done(r);
}

}  // namespace core
