// Pieces the report layouts share.
#pragma once

#include <QImage>
#include <QString>

#include "print/engine/band_layout.h"

namespace reports {

inline const QString kLegend = QStringLiteral("*表示层高温、#表示层低温");

// "页" (or "页码"), then the page number right-aligned, "/", the page count.
Band PageNumberFooter(int reportWidth, const QString& word);

// The picture at the top left of the storehouse reports.
QImage ReportEmblem();

BandedLayout MakeCableLayout(int layers);                     // DataRC3, DataRC4
BandedLayout MakeStorehouseLayout(int columns);               // 10, 12 or 16 value columns
BandedLayout MakeManagementLayout(const QString& depotName);  // DataRnew

}  // namespace reports
