// Why a device cannot serve as the host unit's serial port, in the keeper's
// words: the control tells only that its port could not be opened.
#pragma once

#include <QString>

namespace zedacli {

// The cause for `device` ("没有这个设备", "这是文件夹，不是串口", "不是串口设备",
// "没有访问权限", …), judged by looking at it as it is now.
QString portProblem(const QString& device);

}  // namespace zedacli
