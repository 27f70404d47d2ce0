// The real system under the pppd backend.
#include <signal.h>

#include <cerrno>

#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QProcess>
#include <QStandardPaths>

#include "CallLine/dialup/pppd_backend.h"

namespace tarvisol {

namespace {

// The entry a running pppd was called with ("pppd call ENTRY …"), found from
// the pid file pppd writes for its interface.
QString entryOfInterface(const QString& interface) {
    QFile pidFile(QStringLiteral("/run/%1.pid").arg(interface));
    if (!pidFile.open(QIODevice::ReadOnly)) return {};
    bool ok = false;
    const qint64 pid = pidFile.readLine().trimmed().toLongLong(&ok);
    if (!ok || pid <= 0) return {};
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> args = cmdline.readAll().split('\0');
    for (qsizetype i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "call") return QString::fromLocal8Bit(args[i + 1]);
    return {};
}

// The file `program` runs as: a name without a slash from PATH, as the
// system would look it up. Empty, with the reason, when there is none to
// run: QProcess would start an empty name and tell nothing of it.
QString runnableFile(const QString& program, QString* why) {
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo f(program);
        if (!f.exists()) {
            *why = QStringLiteral("找不到程序 %1").arg(program);
            return {};
        }
        if (!f.isFile() || !f.isExecutable()) {
            *why = QStringLiteral("%1 不是可以运行的程序").arg(program);
            return {};
        }
        return f.absoluteFilePath();
    }
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) *why = QStringLiteral("找不到程序 %1").arg(program);
    return found;
}

// `p` set to run `program` with `args`, reading and writing nothing. False,
// with the reason, when there is no file to run.
bool prepare(QProcess& p, const QString& program, const QStringList& args, QString* error) {
    QString why;
    const QString file = program.isEmpty() ? QString() : runnableFile(program, &why);
    if (file.isEmpty()) {
        if (error) *error = why.isEmpty() ? QStringLiteral("没有给出要运行的程序") : why;
        return false;
    }
    p.setProgram(file);
    p.setArguments(args);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    return true;
}

class RealPppSystem : public PppSystem {
public:
    bool start(const QString& program, const QStringList& args, const QStringList& env, qint64* pid,
               QString* error) override {
        QProcess p;
        if (!prepare(p, program, args, error)) return false;
        if (!env.isEmpty()) {
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            for (const QString& kv : env) {
                const qsizetype eq = kv.indexOf(QLatin1Char('='));
                e.insert(kv.left(eq), kv.mid(eq + 1));
            }
            p.setProcessEnvironment(e);
        }
        if (p.startDetached(pid)) return true;
        if (error) *error = QStringLiteral("程序 %1 无法启动").arg(program);
        return false;
    }

    bool run(const QString& program, const QStringList& args, QString* error) override {
        QProcess p;
        if (!prepare(p, program, args, error)) return false;
        p.start();
        if (!p.waitForStarted()) {
            if (error) *error = QStringLiteral("程序 %1 无法启动").arg(program);
            return false;
        }
        if (!p.waitForFinished(kRunSeconds * 1000)) {
            p.kill();
            p.waitForFinished();
            if (error)
                *error = QStringLiteral("程序 %1 在 %2 秒内没有结束，已被停止")
                             .arg(program)
                             .arg(kRunSeconds);
            return false;
        }
        if (p.exitStatus() != QProcess::NormalExit) {
            if (error) *error = QStringLiteral("程序 %1 异常结束").arg(program);
            return false;
        }
        if (p.exitCode() != 0) {
            if (error)
                *error = QStringLiteral("程序 %1 以状态 %2 结束").arg(program).arg(p.exitCode());
            return false;
        }
        return true;
    }

    bool running(qint64 pid) override {
        // A pppd runs as root, so "not permitted" still means it is there.
        if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno != EPERM)) return false;
        // An ended process that nobody has reaped yet has not run on.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) return true;
        const QByteArray s = stat.readAll();
        const qsizetype close = s.lastIndexOf(')');
        return close < 0 || s.mid(close + 2, 1) != "Z";
    }

    QList<Link> pppLinks() override {
        QList<Link> links;
        for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
            if (!i.name().startsWith(QLatin1String("ppp"))) continue;
            const auto f = i.flags();
            links << Link{i.name(), f.testFlag(QNetworkInterface::IsUp),
                          f.testFlag(QNetworkInterface::IsRunning), entryOfInterface(i.name())};
        }
        return links;
    }
};

}  // namespace

std::unique_ptr<PppSystem> makeRealPppSystem() {
    return std::make_unique<RealPppSystem>();
}

}  // namespace tarvisol
