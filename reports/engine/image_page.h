// A document of one page holding a picture of a window, for the windows that
// print what they show (the curve window): the page turns to landscape for a
// wide picture and the picture is scaled to the page, keeping its proportions.
#pragma once

#include <QImage>
#include <QString>

#include "reports/engine/page.h"

namespace reports {

Document imagePageDocument(const QImage& image, const QString& name, const QString& caption);

}  // namespace reports
