// The one place where the layouts' font names (宋体, 黑体, 楷体 ...) meet the
// fonts installed here: every face maps to the installed CJK family.
#pragma once

#include <QFont>
#include <QString>

#include "print/engine/page.h"

namespace print {

// The family that draws Chinese text here ("" when Qt finds none, which
// leaves Qt's own fallback).
QString cjkFamily();

// A font for painting in twips: its pixel size is the point size in twips.
QFont reportFont(const FontSpec& font);

}  // namespace print
