// The keeper's words for the system's error numbers met reading or writing a
// file: the C library's own texts are English.
#pragma once

#include <QString>

namespace platform {

// "没有访问权限" for EACCES, "磁盘空间不足" for ENOSPC, …; a number without
// words of its own is named by it ("系统错误（代码 71）").
QString osErrorText(int osError);

}  // namespace platform
