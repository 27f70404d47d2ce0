#include "platform/gui_start_failure.h"

#include <QRegularExpression>
#include <cstring>

#include "platform/os_error_text.h"

namespace platform {

namespace {

QString headline(const QString& why) {
    return QStringLiteral("无法启动图形界面：") + why;
}

QString notFound(const QString& name) {
    return headline(QStringLiteral("图形平台“%1”找不到或无法启动").arg(name));
}

// Qt's fatal line when every plugin it tried failed: the cause lies before it.
bool saysNoPluginStarted(const QString& fatal) {
    return fatal.contains(QLatin1String("no Qt platform plugin could be initialized"));
}

// The first line of Qt's words, in the keeper's words where they are known.
QString causeOf(const QString& qtText) {
    const QString first = qtText.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    if (first.startsWith(QLatin1String("Could not find DRM device")))
        return QStringLiteral("找不到 DRM 显示设备");
    return first;
}

// "vnc:size=800x600" is the plugin "vnc" with its arguments.
QString pluginOf(const QString& platformName) {
    return platformName.section(QLatin1Char(':'), 0, 0).trimmed();
}

// The plugin's own warning, the last before the loader gave up; "" when it
// gave none. Qt's plugin loader speaks under qt.qpa.plugin, and a note of
// Qt's own (QStandardPaths) is uncategorised: neither is the plugin's.
QString pluginsOwnCause(const QList<QtSaid>& said) {
    for (auto it = said.crbegin(); it != said.crend(); ++it) {
        if (it->type != QtWarningMsg && it->type != QtCriticalMsg) continue;
        if (!it->category.startsWith(QLatin1String("qt.qpa.")) ||
            it->category == QLatin1String("qt.qpa.plugin"))
            continue;
        if (const QString cause = causeOf(it->text); !cause.isEmpty()) return cause;
    }
    return {};
}

// The keeper's words for the C library's text of an error Qt quoted, found by
// the number whose text it is; the text itself when none is.
QString errorWords(const QString& text) {
    for (int e = 1; e < 256; ++e)
        if (QString::fromLocal8Bit(std::strerror(e)) == text) return osErrorText(e);
    return text;
}

}  // namespace

QString guiStartFailure(const QString& platformName, const QList<QtSaid>& said,
                        const QString& fatal,
                        const std::function<QString(const QString&)>& displayCause) {
    static const QRegularExpression noConnection(
        QStringLiteral("^could not connect to display ?(.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression noPlugin(
        QStringLiteral("^Could not find the Qt platform plugin \"([^\"]*)\""));
    for (const QtSaid& s : said) {
        const QString text = s.text.trimmed();
        if (const auto m = noConnection.match(text); m.hasMatch()) {
            const QString display = m.captured(1).trimmed();
            const QString why = displayCause ? displayCause(display) : QString();
            return headline(why.isEmpty() ? QStringLiteral("无法连接显示器“%1”").arg(display)
                                          : why);
        }
        if (const auto m = noPlugin.match(text); m.hasMatch()) return notFound(m.captured(1));
    }
    const QString platform = pluginOf(platformName);
    if (!saysNoPluginStarted(fatal) && !causeOf(fatal).isEmpty())
        return headline(QStringLiteral("图形平台“%1”无法启动：%2").arg(platform, causeOf(fatal)));
    if (const QString cause = pluginsOwnCause(said); !cause.isEmpty())
        return headline(QStringLiteral("图形平台“%1”无法启动：%2").arg(platform, cause));
    return notFound(platform);
}

QString noScreenFailure(const QString& platformName, const QList<QtSaid>& said) {
    static const QRegularExpression noFramebuffer(
        QStringLiteral("^Failed to open framebuffer (\\S+) \\((.*)\\)$"));
    const QString noScreen = QStringLiteral("图形平台“%1”没有屏幕").arg(pluginOf(platformName));
    for (const QtSaid& s : said) {
        const QString text = s.text.trimmed();
        if (const auto m = noFramebuffer.match(text); m.hasMatch())
            return headline(noScreen + QStringLiteral("：无法打开帧缓冲设备 %1（%2）")
                                           .arg(m.captured(1), errorWords(m.captured(2))));
        // None named, and none of /dev/fb* there.
        if (text.startsWith(QLatin1String("Unable to figure out framebuffer device")))
            return headline(noScreen + QStringLiteral("：找不到帧缓冲设备"));
    }
    if (const QString cause = pluginsOwnCause(said); !cause.isEmpty())
        return headline(noScreen + QStringLiteral("：") + cause);
    return headline(noScreen);
}

}  // namespace platform
