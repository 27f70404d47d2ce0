#include "core/dialogs/Formjs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>

#include "core/windows/form_activation.h"
#include "core/windows/window_slot.h"
#include "platform/dialogs.h"
#include "platform/station_folder.h"
#include "platform/twips.h"

namespace core::windows {

using platform::twipsRect;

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
    setWindowTitle(QString::fromUtf8("技术支持"));
    setFixedSize(platform::twipsToPx(7200), platform::twipsToPx(5400));

    Frame1 = new QGroupBox(QString::fromUtf8("连接主页"), this);
    Frame1->setGeometry(twipsRect(120, 120, 6960, 1500));
    Label1 = new QLabel(QString::fromUtf8("请选择速度较快的服务器,查看公司最新技术信息."), Frame1);
    Label1->setGeometry(twipsRect(240, 300, 6500, 300));
    Text1 = new QLineEdit(QStringLiteral("https://support.orva.example/"), Frame1);
    Text1->setGeometry(twipsRect(240, 780, 4800, 360));
    Command1 = new QPushButton(QString::fromUtf8("公司主页"), Frame1);
    Command1->setGeometry(twipsRect(5280, 760, 1440, 400));
    // Nothing is opened; the button only greys itself out.
    connect(Command1, &QPushButton::clicked, this, [this] { Command1->setEnabled(false); });

    Frame2 = new QGroupBox(QString::fromUtf8("技术支持"), this);
    Frame2->setGeometry(twipsRect(120, 1740, 6960, 2940));
    Label2 = new QLabel(Frame2);
    Label2->setGeometry(twipsRect(240, 300, 6500, 1700));
    Label2->setWordWrap(true);
    Label2->setText(QString::fromUtf8(
        "如果在使用中发现问题，请及时与我们联系以便尽快解决。\n"
        "为了完整全面说明问题，在应用程序文件夹里将创建一个信息文件JcReport.TXT。 \n"
        "请您详细填写“问题反应”项目。\n"
        "如果您能够发电子邮件，请把此文件作为附件寄发给我们。\n"
        "如果不能，请把此文件打印后邮寄给我们。"));
    Label3 = new QLabel(QStringLiteral("support@orva.example"), Frame2);
    Label3->setGeometry(twipsRect(240, 2220, 4200, 300));
    Command2 = new QPushButton(QString::fromUtf8("创建报告"), Frame2);
    Command2->setGeometry(twipsRect(5280, 2160, 1440, 400));
    connect(Command2, &QPushButton::clicked, this, &Formjs::Command2_Click);

    Command4 = new QPushButton(QString::fromUtf8("确定"), this);
    Command4->setGeometry(twipsRect(4080, 4800, 1320, 420));
    Command5 = new QPushButton(QString::fromUtf8("取消"), this);
    Command5->setGeometry(twipsRect(5640, 4800, 1320, 420));
    connect(Command4, &QPushButton::clicked, this, [this] { unloadForm(this); });
    connect(Command5, &QPushButton::clicked, this, [this] { unloadForm(this); });
    trackForm(this);
}

void Formjs::Command2_Click() {
    // The report file lives in the station folder; an empty one is made when
    // it is missing, so the editor opens it for the keeper to fill in.
    const QString path = platform::stationFile(QStringLiteral("jcreport.txt"));
    if (!QFile::exists(path)) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.close();
    }
    const QUrl url = QUrl::fromLocalFile(path);
    bool ok = opener() ? opener()(url) : QDesktopServices::openUrl(url);
    if (!ok)
        platform::msgBox(QString::fromUtf8("无法用文本编辑器打开文件：\n%1\n请手动打开并填写。")
                             .arg(QDir::toNativeSeparators(path)));
}

void Formjs::done(int r) {
    setProperty(kUnloadedProperty, true);
    deleteLater();
    QDialog::done(r);
}

}  // namespace core::windows
