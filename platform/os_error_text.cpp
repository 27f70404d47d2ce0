#include "platform/os_error_text.h"

#include <cerrno>

namespace platform {

QString osErrorText(int osError) {
    switch (osError) {
        case EACCES:
        case EPERM:
            return QStringLiteral("没有访问权限");
        case ENOENT:
            return QStringLiteral("文件或文件夹不存在");
        case ENOTDIR:
            return QStringLiteral("路径中有一部分不是文件夹");
        case EISDIR:
            return QStringLiteral("这是一个文件夹，不是文件");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("磁盘空间不足");
        case EROFS:
            return QStringLiteral("磁盘是只读的");
        case EIO:
            return QStringLiteral("读写磁盘时出错");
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
        case 0:  // no system call failed: the name itself is no file
            return QStringLiteral("无法打开该文件");
        default:
            return QStringLiteral("系统错误（代码 %1）").arg(osError);
    }
}

}  // namespace platform
