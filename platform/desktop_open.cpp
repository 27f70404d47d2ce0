#include "platform/desktop_open.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <memory>

#include "platform/dialogs.h"
#include "platform/settings.h"

namespace platform {

void openWithDesktop(const QString& path, std::function<void(bool opened)> done) {
    const QString opener =
        Settings::instance().value(kDesktopOpenerKey, QStringLiteral("xdg-open")).toString();
    // Owned by the application, not by the window that asked: the window may
    // be gone before the opener ends.
    auto* p = new QProcess(QCoreApplication::instance());
    auto reported = std::make_shared<bool>(false);
    auto report = [done, reported](bool opened) {
        if (*reported) return;
        *reported = true;
        if (done) done(opened);
    };
    QObject::connect(p, &QProcess::errorOccurred, p, [p, report](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            report(false);
            p->deleteLater();
        }
    });
    QObject::connect(p, &QProcess::finished, p, [p, report](int code, QProcess::ExitStatus status) {
        report(status == QProcess::NormalExit && code == 0);
        p->deleteLater();
    });
    p->start(opener, {path});
}

QString cannotOpenText(const QString& path) {
    return QStringLiteral("无法打开文件：\n%1\n\n没有能打开该文件的程序。")
        .arg(QDir::toNativeSeparators(path));
}

void openForKeeper(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        msgBox(QStringLiteral("找不到文件：\n%1").arg(QDir::toNativeSeparators(path)),
               MsgButtons::Ok, QStringLiteral("注意"));
        return;
    }
    // The keeper is not kept waiting for the program: the message comes when
    // the opener has ended without opening the file.
    openWithDesktop(path, [path](bool opened) {
        if (!opened) msgBox(cannotOpenText(path), MsgButtons::Ok, QStringLiteral("注意"));
    });
}

}  // namespace platform
