// The line a failed start of Qt's platform is told with names the cause Qt
// gave on its way to its fatal error, as Qt 6 words it: a display it could
// not connect to (with the display's own cause when one is known by then), a
// plugin it could not find, or a plugin's own words.
#include <gtest/gtest.h>

#include "platform/gui_start_failure.h"

namespace {

using platform::QtSaid;

// Qt's last line whenever every plugin it tried failed.
const QString kNoPlugin = QStringLiteral(
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\n"
    "Available platform plugins are: minimal, linuxfb, offscreen, xcb, eglfs, vnc.\n");

const QtSaid kFoundButNotLoaded{
    QtInfoMsg, QStringLiteral("qt.qpa.plugin"),
    QStringLiteral(
        "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.")};

TEST(GuiStartFailure, NamesTheCauseQtGave) {
    const struct {
        const char* name;
        QString platform;
        QList<QtSaid> said;
        QString fatal;
        QString displayCause;  // what asking the display says by then
        QString line;
    } cases[] = {
        // The display answered the check before Qt, then not Qt (a busy server).
        {"display refused Qt, answers again",
         "xcb",
         {{QtWarningMsg, "qt.qpa.xcb", "could not connect to display :15"}, kFoundButNotLoaded},
         kNoPlugin,
         "",
         "无法启动图形界面：无法连接显示器“:15”"},
        {"display gone by then",
         "xcb",
         {{QtWarningMsg, "qt.qpa.xcb", "could not connect to display :15"}, kFoundButNotLoaded},
         kNoPlugin,
         "无法连接显示器“:15”：显示服务器没有运行，或者不接受本程序的连接",
         "无法启动图形界面：无法连接显示器“:15”：显示服务器没有运行，或者不接受本程序的连接"},
        {"plugin not there",
         "nosuch",
         {{QtWarningMsg, "qt.qpa.plugin",
           "Could not find the Qt platform plugin \"nosuch\" in \"\""}},
         kNoPlugin,
         "",
         "无法启动图形界面：图形平台“nosuch”找不到或无法启动"},
        // Plugin arguments are not part of its name.
        {"plugin not there, asked with arguments",
         "nosuch:size=800x600",
         {{QtWarningMsg, "qt.qpa.plugin",
           "Could not find the Qt platform plugin \"nosuch\" in \"\""}},
         kNoPlugin,
         "",
         "无法启动图形界面：图形平台“nosuch”找不到或无法启动"},
        // A plugin that ends the program itself, in its own words.
        {"eglfs without a DRM device",
         "eglfs",
         {},
         "Could not find DRM device!",
         "",
         "无法启动图形界面：图形平台“eglfs”无法启动：找不到 DRM 显示设备"},
        {"minimalegl without EGL",
         "minimalegl",
         {{QtWarningMsg, "default", "Opened display 0x5611b81ed430\n"},
          {QtWarningMsg, "default", "Could not initialize egl display\n"}},
         "EGL error",
         "",
         "无法启动图形界面：图形平台“minimalegl”无法启动：EGL error"},
        // A plugin's warning before the loader gave up; a note of Qt's own
        // (QStandardPaths) is no cause.
        {"plugin's own warning",
         "wayland",
         {{QtWarningMsg, "default", "QStandardPaths: XDG_RUNTIME_DIR not set"},
          {QtWarningMsg, "qt.qpa.wayland",
           "Failed to create wl_display (No such file or directory)"},
          {QtInfoMsg, "qt.qpa.plugin",
           "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found."}},
         kNoPlugin,
         "",
         "无法启动图形界面：图形平台“wayland”无法启动：Failed to create wl_display (No such file "
         "or "
         "directory)"},
        // An earlier warning of the plugin's it went on from is not the
        // cause: the last one before the loader gave up is.
        {"the plugin's last warning",
         "eglfs",
         {{QtWarningMsg, "qt.qpa.egldeviceintegration",
           "Failed to load EGL device integration \"eglfs_kms\""},
          {QtWarningMsg, "qt.qpa.eglfs", "Could not open egl display"},
          {QtInfoMsg, "qt.qpa.plugin",
           "Could not load the Qt platform plugin \"eglfs\" in \"\" even though it was found."}},
         kNoPlugin,
         "",
         "无法启动图形界面：图形平台“eglfs”无法启动：Could not open egl display"},
        // The loader's own line, even as a warning, names no cause.
        {"the loader's line as a warning after the plugin's",
         "wayland",
         {{QtWarningMsg, "qt.qpa.wayland",
           "Failed to create wl_display (No such file or directory)"},
          {QtWarningMsg, "qt.qpa.plugin",
           "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found."}},
         kNoPlugin,
         "",
         "无法启动图形界面：图形平台“wayland”无法启动：Failed to create wl_display (No such file "
         "or directory)"},
        {"nothing said but the fatal line, the plugin asked with arguments",
         "xcb:foo=1",
         {{QtWarningMsg, "default", "QStandardPaths: XDG_RUNTIME_DIR not set"}},
         kNoPlugin,
         "",
         "无法启动图形界面：图形平台“xcb”找不到或无法启动"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList asked;
        const QString line =
            platform::guiStartFailure(c.platform, c.said, c.fatal, [&](const QString& display) {
                asked << display;
                return c.displayCause;
            });
        EXPECT_EQ(line.toStdString(), c.line.toStdString());
        // The display is asked about only when Qt could not connect to it.
        const bool connecting = c.line.contains(QStringLiteral("无法连接显示器"));
        EXPECT_EQ(asked, connecting ? QStringList{QStringLiteral(":15")} : QStringList());
    }
}

// A platform that started without a screen (linuxfb without its
// framebuffer): the device Qt could not open, with the system's cause in the
// keeper's words, else the plugin's own warning, else the platform alone.
TEST(GuiStartFailure, NamesWhyAPlatformHasNoScreen) {
    const struct {
        const char* name;
        QString platform;
        QList<QtSaid> said;
        QString line;
    } cases[] = {
        {"no framebuffer device at all",
         "linuxfb",
         {{QtWarningMsg, "default",
           "Unable to figure out framebuffer device. Specify it manually."},
          {QtWarningMsg, "default", "linuxfb: Failed to initialize screen"}},
         "无法启动图形界面：图形平台“linuxfb”没有屏幕：找不到帧缓冲设备"},
        {"the device named not there",
         "linuxfb:fb=/dev/fb7",
         {{QtCriticalMsg, "", "Failed to open framebuffer /dev/fb7 (No such file or directory)"},
          {QtWarningMsg, "default", "linuxfb: Failed to initialize screen"}},
         "无法启动图形界面：图形平台“linuxfb”没有屏幕：无法打开帧缓冲设备 "
         "/dev/fb7（文件或文件夹不存在）"},
        {"a device this user may not open",
         "linuxfb:fb=/dev/fb1",
         {{QtCriticalMsg, "", "Failed to open framebuffer /dev/fb1 (Permission denied)"},
          {QtWarningMsg, "default", "linuxfb: Failed to initialize screen"}},
         "无法启动图形界面：图形平台“linuxfb”没有屏幕：无法打开帧缓冲设备 "
         "/dev/fb1（没有访问权限）"},
        {"the plugin's own warning",
         "vnc",
         {{QtWarningMsg, "default", "QStandardPaths: XDG_RUNTIME_DIR not set"},
          {QtWarningMsg, "qt.qpa.vnc", "Failed to listen on port 5900"}},
         "无法启动图形界面：图形平台“vnc”没有屏幕：Failed to listen on port 5900"},
        {"nothing said", "linuxfb", {}, "无法启动图形界面：图形平台“linuxfb”没有屏幕"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::noScreenFailure(c.platform, c.said).toStdString(),
                  c.line.toStdString());
    }
}

}  // namespace
