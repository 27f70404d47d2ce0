/*
 * Maps every layout font to one installed family that draws Simplified Chinese and sizes it so
 * that one pixel is one twip.
 */
#include "print/engine/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace print {

QString cjkFamily() {
    // Chosen on the first call and kept: the listed families in order, then any family that
    // reports Simplified Chinese, else an empty name.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* preferred :
             {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Serif CJK SC", "AR PL UMing CN",
              "Droid Sans Fallback"}) {
            const QString name = QString::fromLatin1(preferred);
            if (families.contains(name)) return name;
        }
        for (const QString& f : families) {
            if (QFontDatabase::writingSystems(f).contains(QFontDatabase::SimplifiedChinese))
                return f;
        }
        return QString();
    }();
    return family;
}

QFont reportFont(const FontSpec& font) {
    QFont f;
    const QString family = cjkFamily();
    if (!family.isEmpty()) f.setFamily(family);
    // Twenty twips to the point, so 9 pt gives a pixel size of 180.
    f.setPixelSize(qMax(1, qRound(font.points * 20)));
    // The face picks no family of its own: 黑体 is drawn as the bold of the same family.
    f.setBold(font.bold || font.face == QStringLiteral("黑体"));
    return f;
}

}  // namespace print
