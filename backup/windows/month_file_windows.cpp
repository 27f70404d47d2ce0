#include "backup/windows/month_file_windows.h"

#include <QFileInfo>
#include <QKeyEvent>

#include "backup/files/backup_folder.h"
#include "backup/month/work_table.h"
#include "backup/texts.h"
#include "platform/db/connection.h"
#include "platform/dialogs.h"
#include "platform/station_folder.h"
#include "platform/twips.h"

namespace backup {

namespace {

constexpr Qt::WindowFlags kBorderless = Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool;

std::shared_ptr<db::Connection> openWorkFile() {
    return db::Connection::open(platform::stationFile(QStringLiteral("CWSJ.mdb")), QString());
}

QLabel* busyLabel(QWidget* parent, const char* text, Qt::GlobalColor colour,
                  const QRect& geometry) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QStringLiteral("Label1"));
    QFont f(QStringLiteral("隶书"));
    f.setPointSizeF(21.75);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->setGeometry(geometry);
    return l;
}

// Everything the tick can hit ends in one message and the window's close.
template <class F>
void guarded(QDialog* w, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromUtf8(e.what()));
    }
    w->done(QDialog::Accepted);
}

}  // namespace

mdbtodat::mdbtodat(const QString& month, int unitPoints, const QString& backupFolder,
                   QWidget* parent)
    : QDialog(parent, kBorderless), month_(month), unitPoints_(unitPoints), folder_(backupFolder) {
    setObjectName(QStringLiteral("mdbtodat"));
    setWindowTitle(QString::fromUtf8("数居备份"));
    setFixedSize(platform::twipsToPx(4080), platform::twipsToPx(1365));
    Label1 = busyLabel(this, "数据备份中", Qt::red, platform::twipsRect(720, 480, 2535, 495));
    work_ = openWorkFile();
    Timer1.setInterval(1);
    connect(&Timer1, &QTimer::timeout, this, &mdbtodat::Timer1_Timer);
    Timer1.start();
}

mdbtodat::~mdbtodat() = default;

bool mdbtodat::yayn() const {
    return files::yayn(folder_);
}

void mdbtodat::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Escape) QDialog::keyPressEvent(e);
}

void mdbtodat::Timer1_Timer() {
    Timer1.stop();
    guarded(this, [this] { work(); });
}

void mdbtodat::work() {
    using platform::MsgButtons;
    using platform::MsgResult;
    while (!yayn())
        if (platform::msgBox(texts::createFolder(folder_), MsgButtons::OkCancel) ==
            MsgResult::Cancel)
            return;
    if (month::workRowCount(*work_) == 0) {
        platform::msgBox(texts::workTableEmpty());
        return;
    }
    const QString path = files::monthFilePath(folder_, month_);
    if (QFileInfo::exists(path) &&
        platform::msgBox(texts::replaceOldBackup(), MsgButtons::YesNo) == MsgResult::No)
        return;
    QString error;
    if (!month::writeMonthFile(*work_, path, unitPoints_, &error)) {
        platform::msgBox(error);
        return;
    }
    platform::msgBox(texts::backupWritten(folder_));
}

dattomdb::dattomdb(const QString& month, int unitPoints, const QString& backupFolder,
                   QWidget* parent)
    : QDialog(parent, kBorderless), month_(month), unitPoints_(unitPoints), folder_(backupFolder) {
    setObjectName(QStringLiteral("dattomdb"));
    setWindowTitle(QString::fromUtf8("数据恢复"));
    setFixedSize(platform::twipsToPx(3945), platform::twipsToPx(1365));
    Label1 = busyLabel(this, "数据恢复中", Qt::blue, platform::twipsRect(480, 240, 3015, 735));
    work_ = openWorkFile();
    Timer1.setInterval(1);
    connect(&Timer1, &QTimer::timeout, this, &dattomdb::Timer1_Timer);
    Timer1.start();
}

dattomdb::~dattomdb() = default;

void dattomdb::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Escape) QDialog::keyPressEvent(e);
}

void dattomdb::Timer1_Timer() {
    Timer1.stop();
    outcome_ = month::ReadOutcome::Rejected;  // until the file is read
    guarded(this, [this] {
        const month::ReadOutcome r =
            month::readMonthFile(files::monthFilePath(folder_, month_), *work_, unitPoints_);
        outcome_ = r.status;
        switch (r.status) {
            case month::ReadOutcome::Missing:
                platform::msgBox(texts::noBackupOfMonth());
                break;
            case month::ReadOutcome::Rejected:
                platform::msgBox(r.error);
                break;
            case month::ReadOutcome::Read:
                platform::msgBox(texts::restoreDone());
                break;
        }
    });
}

}  // namespace backup
