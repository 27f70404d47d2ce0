// Whether Qt's platform will have its screen, asked before the application
// object: where its platform plugin cannot start, Qt ends the program as the
// object is made (an abort, with its own English lines). A program that
// needs a screen says why there is none and ends; one that only draws (the
// generators, orva-report, calllinecli's hidden control) draws offscreen.
#pragma once

#include <QString>
#include <QStringList>

class QProcessEnvironment;

namespace platform {

// The value of Qt's own option `name` in `args` (as main() gets them, the
// program first): "-name VALUE" or "--name VALUE", which is how Qt reads
// -platform and -display (never "-name=VALUE"), the last one given as Qt
// takes it; "" when not given.
QString qtOptionValue(const QStringList& args, const char* name);

// The platform plugin Qt will load, as Qt 6 chooses it: -platform (even
// empty), else QT_QPA_PLATFORM, else "wayland" in a Wayland session other
// than GNOME's, else "xcb".
QString qtPlatformName(const QStringList& args, const QProcessEnvironment& env);
QString qtPlatformName(int argc, char** argv);

// Why the platform will find no screen, in the keeper's words: "没有图形界面
// （未设置 DISPLAY）", "无法连接显示器“:99”：…", "没有图形界面（图形平台的名称
// 是空的）" for -platform "" (Qt would try no plugin). Empty when it will, or
// when that cannot be told beforehand (a platform other than xcb;
// GuiStartGuard below answers for those).
QString displayProblem(const QStringList& args, const QProcessEnvironment& env);
QString displayProblem(int argc, char** argv);

// For a program that shows nothing: the offscreen platform when no platform
// is asked for and the screen cannot be had. Call before the application
// object.
void drawOffscreenWithoutScreen(int argc, char** argv);

// Made just before the application object and done() once it is made:
// where Qt's platform cannot start all the same, its fatal error becomes one
// line "tool: 无法启动图形界面：…" naming the cause Qt gave
// (gui_start_failure.h), and status 1; so does a platform that started
// without a screen (linuxfb without its framebuffer), told by done() before
// any window would abort. Meanwhile Qt's own lines are held back; done()
// writes them as they came.
class GuiStartGuard {
public:
    GuiStartGuard(const char* tool, const QString& platformName);
    ~GuiStartGuard();
    void done();

    GuiStartGuard(const GuiStartGuard&) = delete;
    GuiStartGuard& operator=(const GuiStartGuard&) = delete;
};

}  // namespace platform
