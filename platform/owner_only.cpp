#include "platform/owner_only.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QByteArray>

namespace platform {

namespace {

QString userName(uid_t uid) {
    const passwd* pw = ::getpwuid(uid);
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
}

// Whether `gid` is the private group of the user `uid`: the group bearing
// the user's name, the user's primary group, and nobody else's.
bool privateGroupOf(gid_t gid, uid_t uid) {
    const passwd* pw = ::getpwuid(uid);
    if (!pw || pw->pw_gid != gid) return false;
    const QByteArray owner(pw->pw_name);
    const group* gr = ::getgrgid(gid);
    if (!gr || owner != gr->gr_name) return false;
    for (char* const* member = gr->gr_mem; member && *member; ++member)
        if (owner != *member) return false;
    // Nobody else has it as their primary group.
    bool alone = true;
    ::setpwent();
    while (const passwd* other = ::getpwent())
        if (other->pw_gid == gid && other->pw_uid != uid) alone = false;
    ::endpwent();
    return alone;
}

// Whether an access list beside the mode may give others a say: the mode's
// group bits are then its upper bound for every named user and group.
bool hasAccessList(int fd) {
    const QByteArray held = "/proc/self/fd/" + QByteArray::number(fd);
    return ::getxattr(held.constData(), "system.posix_acl_access", nullptr, 0) >= 0;
}

QString permissions(mode_t mode) {
    return QStringLiteral("0%1").arg(mode & 07777, 3, 8, QLatin1Char('0'));
}

}  // namespace

QString othersMayChange(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return QStringLiteral("属于其他用户 %1").arg(userName(st.st_uid));
    if (st.st_mode & S_IWOTH)
        return QStringLiteral("其他用户也可以修改（权限 %1）").arg(permissions(st.st_mode));
    if (!(st.st_mode & S_IWGRP)) return {};
    if (hasAccessList(fd))
        return QStringLiteral("访问控制列表可以让其他用户修改（权限 %1）")
            .arg(permissions(st.st_mode));
    if (privateGroupOf(st.st_gid, st.st_uid)) return {};
    const group* gr = ::getgrgid(st.st_gid);
    return QStringLiteral("用户组 %1 的成员也可以修改（权限 %2）")
        .arg(gr ? QString::fromLocal8Bit(gr->gr_name) : QString::number(st.st_gid),
             permissions(st.st_mode));
}

}  // namespace platform
