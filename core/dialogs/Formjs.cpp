#include "core/dialogs/Formjs.h"

#include <QDir>
#include <QFile>

#include "core/files/own_file.h"
#include "core/windows/form_activation.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_slot.h"
#include "platform/db/database_files.h"
#include "platform/desktop_open.h"
#include "platform/dialogs.h"
#include "platform/station_folder.h"
#include "platform/twips.h"

namespace core {

namespace twips = windows::twips;

namespace {
std::function<bool(const QUrl&)>& opener() {
    static std::function<bool(const QUrl&)> f;
    return f;
}
}  // namespace

void Formjs::setFileOpener(std::function<bool(const QUrl&)> f) {
    opener() = std::move(f);
}

Formjs::Formjs(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("技术支持"));
    twips::fixedSize(this, 7200, 5400);
    windows::setDecorations(this, windows::kDialogDecorations);

    Frame1 = new QGroupBox(QStringLiteral("连接主页"), this);
    twips::place(Frame1, 120, 120, 6960, 1500);
    Label1 = twips::label(Frame1, QStringLiteral("请选择速度较快的服务器,查看公司最新技术信息."),
                          240, 300, 6500, 300);
    Text1 = new QLineEdit(QStringLiteral("https://support.orva.example/"), Frame1);
    twips::place(Text1, 240, 780, 4800, 360);
    Command1 = twips::button(Frame1, QStringLiteral("公司主页"), 5280, 760, 1440, 400);
    // Nothing is opened; the button only greys itself out.
    connect(Command1, &QPushButton::clicked, this, [this] { Command1->setEnabled(false); });

    Frame2 = new QGroupBox(QStringLiteral("技术支持"), this);
    twips::place(Frame2, 120, 1740, 6960, 2940);
    Label2 = new QLabel(Frame2);
    twips::place(Label2, 240, 300, 6500, 1700);
    Label2->setWordWrap(true);
    Label2->setText(
        QStringLiteral("如果在使用中发现问题，请及时与我们联系以便尽快解决。\n"
                       "为了完整全面说明问题，在应用程序文件夹里将创建一个信息文件JcReport.TXT。 \n"
                       "请您详细填写“问题反应”项目。\n"
                       "如果您能够发电子邮件，请把此文件作为附件寄发给我们。\n"
                       "如果不能，请把此文件打印后邮寄给我们。"));
    Label3 = twips::label(Frame2, QStringLiteral("support@orva.example"), 240, 2220, 4200, 300);
    Command2 = twips::button(Frame2, QStringLiteral("创建报告"), 5280, 2160, 1440, 400);
    connect(Command2, &QPushButton::clicked, this, &Formjs::Command2_Click);

    Command4 = twips::button(this, QStringLiteral("确定"), 4080, 4800, 1320, 420);
    Command5 = twips::button(this, QStringLiteral("取消"), 5640, 4800, 1320, 420);
    connect(Command4, &QPushButton::clicked, this, [this] { windows::unloadForm(this); });
    connect(Command5, &QPushButton::clicked, this, [this] { windows::unloadForm(this); });
    windows::trackForm(this);
}

void Formjs::Command2_Click() {
    // The report file lives in the station folder; an empty one is made when
    // nothing bears the name (a link there is left as it is), so the editor
    // opens it for the keeper to fill in.
    const QString path = platform::stationFile(QStringLiteral("jcreport.txt"));
    if (db::lookAt(path, db::Links::NotFollowed).kind == db::PathKind::Missing)
        core::files::writeOwnFile(path, QByteArray(), platform::OwnName::New,
                                  QStringLiteral("信息文件"), core::files::stationPlaces());
    const auto cannotOpen = [path] {
        platform::msgBox(QStringLiteral("无法用文本编辑器打开文件：\n%1\n请手动打开并填写。")
                             .arg(QDir::toNativeSeparators(path)));
    };
    if (opener()) {
        if (!opener()(QUrl::fromLocalFile(path))) cannotOpen();
        return;
    }
    // The program does not wait for the editor; the message comes when the
    // desktop reports that it could not open the file.
    platform::openWithDesktop(path, [cannotOpen](bool opened) {
        if (!opened) cannotOpen();
    });
}

void Formjs::done(int r) {
    setProperty(windows::kUnloadedProperty, true);
    deleteLater();
    QDialog::done(r);
}

}  // namespace core
