// A document of one page holding a picture of a window, for the windows that
// print what they show: at the window's own size, shrunk to the page when it
// does not fit, on a landscape page when the window is wider than high.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "print/engine/page.h"

namespace print {

// `sizeTwips` is the window's size on the screen.
Document imagePageDocument(const QImage& image, QSize sizeTwips, const QString& name,
                           const QString& caption);

}  // namespace print
