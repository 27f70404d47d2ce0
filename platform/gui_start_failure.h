// Why Qt's platform did not start, in the keeper's words, from what Qt said
// on its way to its fatal error. Its last line is most often the same for
// every cause ("no Qt platform plugin could be initialized"): the cause is in
// the lines before it (a display it could not connect to, a plugin it could
// not find), or, from some plugins, in the fatal line itself.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace platform {

// One message of Qt's, as its message handler got it.
struct QtSaid {
    QtMsgType type;
    QString category;  // "qt.qpa.xcb"; "default" or "" for an uncategorised one
    QString text;
};

// "无法启动图形界面：…": a display Qt could not connect to ("无法连接显示器
// “:0”", with displayCause's words when it gives some: why that display cannot
// be had now, "" when it can), a plugin not found ("图形平台“NAME”找不到或无法
// 启动"), or the plugin's own cause ("图形平台“eglfs”无法启动：找不到 DRM 显示
// 设备"; Qt's words where they are none of the known ones). `platformName` is
// the platform asked for.
QString guiStartFailure(const QString& platformName, const QList<QtSaid>& said,
                        const QString& fatal,
                        const std::function<QString(const QString&)>& displayCause = {});

// "无法启动图形界面：图形平台“linuxfb”没有屏幕…": a platform that started
// without a screen, from what Qt said on the way: no framebuffer to be found
// ("找不到帧缓冲设备"), or one it could not open ("无法打开帧缓冲设备
// /dev/fb1（没有访问权限）"), else the plugin's own warning as above, else
// nothing more.
QString noScreenFailure(const QString& platformName, const QList<QtSaid>& said);

}  // namespace platform
