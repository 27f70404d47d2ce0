/*
 * Implements DialUpBackend with pon and poff through a PppSystem, which does all the process and
 * interface work. It remembers the pid of the dialer and of the dial-in server it started last;
 * the running checks ask the system about those pids, so before any start they report false.
 */
#include "CallLine/dialup/pppd_backend.h"

namespace tarvisol {

PppdBackend::PppdBackend(QStringList dialInCommand, std::unique_ptr<PppSystem> system)
    : dialInCommand_(std::move(dialInCommand)), system_(std::move(system)) {}

bool PppdBackend::listConnections(QList<DialConnection>* out) {
    out->clear();
    for (const PppSystem::Link& l : system_->pppLinks())
        *out << DialConnection{l.interface, l.entry, l.up && l.running ? kConnectedState : 0};
    return true;
}

bool PppdBackend::hangUp(const DialConnection& c, QString* error) {
    // poff finds the pppd by the entry it was called with; a link brought up
    // some other way is not ours to stop.
    if (c.entry.isEmpty()) {
        if (error)
            *error = QStringLiteral("连接 %1 不是用 pon 拨出的，poff 挂断不了它").arg(c.name);
        return false;
    }
    QString why;
    // run waits at most kRunSeconds for poff's exit. Status 0 means pppd was asked to end the
    // link, not that the link is already down.
    if (system_->run(QStringLiteral("poff"), {c.entry}, &why)) return true;
    if (error) *error = QStringLiteral("连接 %1（%2）没有挂断：%3").arg(c.name, c.entry, why);
    return false;
}

bool PppdBackend::startDialer(const QString& entry, const QString& number, QString* error) {
    // For entry "tumy" and number "123", the args are ["tumy","updetach","set","TELEPHONE=123"]
    // and the env is ["TELEPHONE=123"]. With an empty number, only ["tumy","updetach"] is passed.
    QStringList args{entry, QStringLiteral("updetach")};
    QStringList env;
    if (!number.isEmpty()) {
        const QString assignment = QString::fromLatin1(kNumberVariable) + '=' + number;
        args << QStringLiteral("set") << assignment;
        env << assignment;
    }
    qint64 pid = 0;
    if (!system_->start(QStringLiteral("pon"), args, env, &pid, error)) return false;
    // The pid is replaced only when the start succeeds, so a failed start keeps the previous
    // dialer's pid.
    dialerPid_ = pid;
    return true;
}

bool PppdBackend::dialerRunning() {
    return dialerPid_ > 0 && system_->running(dialerPid_);
}

bool PppdBackend::dialInServerOn() {
    return dialInPid_ > 0 && system_->running(dialInPid_);
}

bool PppdBackend::startDialInServer(QString* error) {
    // The first element is the program and the rest are its arguments, so an empty list or an
    // empty first element means there is nothing to run.
    if (dialInCommand_.isEmpty() || dialInCommand_.first().isEmpty()) {
        if (error) *error = QStringLiteral("没有设置拨入服务器的程序（callline/dialInCommand）");
        return false;
    }
    qint64 pid = 0;
    if (!system_->start(dialInCommand_.first(), dialInCommand_.mid(1), {}, &pid, error))
        return false;
    dialInPid_ = pid;
    return true;
}

}  // namespace tarvisol
