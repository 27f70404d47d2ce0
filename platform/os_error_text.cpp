/*
 * Maps an errno value to a fixed Chinese message for file work. Related numbers share one text,
 * and any number not listed is reported by its value.
 */
#include "platform/os_error_text.h"

#include <cerrno>

namespace platform {

QString osErrorText(int osError) {
    switch (osError) {
        // EPERM and EACCES both come out as lack of permission, since the user can act on either
        // the same way.
        case EACCES:
        case EPERM:
            return QStringLiteral("没有访问权限");
        case ENOENT:
            return QStringLiteral("文件或文件夹不存在");
        case ENOTDIR:
            return QStringLiteral("路径中有一部分不是文件夹");
        case EISDIR:
            return QStringLiteral("这是一个文件夹，不是文件");
        // A full quota is shown as a full disk.
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("磁盘空间不足");
        case EROFS:
            return QStringLiteral("磁盘是只读的");
        case EIO:
            return QStringLiteral("读写磁盘时出错");
        // A generic text. makeFolders checks EEXIST itself first and only falls back to this when
        // a folder is there.
        case EEXIST:
            return QStringLiteral("文件已存在");
        case ENAMETOOLONG:
            return QStringLiteral("文件名太长");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("打开的文件太多");
        case EBUSY:
        case ETXTBSY:
            return QStringLiteral("文件正被占用");
        case EFBIG:
            return QStringLiteral("文件太大");
        case EPIPE:
            return QStringLiteral("读取的一方已经关闭了管道");
        case ENXIO:  // /dev/tty of a program started without a terminal, too
            return QStringLiteral("没有这个设备，或者没有控制终端");
        case ENODEV:
            return QStringLiteral("没有这个设备");
        case ELOOP:
            return QStringLiteral("链接太多层，或者链接指向自己");
        case EXDEV:
            return QStringLiteral("不能在两个磁盘之间改名");
        case ENOTEMPTY:
            return QStringLiteral("文件夹不是空的");
        case EOPNOTSUPP:
            return QStringLiteral("该磁盘或设备不支持这个操作");
        case ENOSYS:  // a call the kernel lacks, or one a sandbox refuses
            return QStringLiteral("系统不提供这项功能");
        case ENOMEM:
            return QStringLiteral("内存不足");
        case ESTALE:
            return QStringLiteral("网络上的文件已经失效，请重新挂载");
        // A caller passes 0 when the failure came from no system call.
        case 0:  // no system call failed: the name itself is no file
            return QStringLiteral("无法打开该文件");
        default:
            // Printed in decimal, as errno values usually appear.
            return QStringLiteral("系统错误（代码 %1）").arg(osError);
    }
}

}  // namespace platform
