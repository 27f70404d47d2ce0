#include "platform/desktop_open.h"

#include <QCoreApplication>
#include <QProcess>
#include <memory>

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

}  // namespace platform
