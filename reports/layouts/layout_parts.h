// Pieces the report layouts share.
#pragma once

#include <QImage>
#include <QString>

#include "print/engine/band_layout.h"

namespace reports {

inline const QString kLegend = QStringLiteral("*表示层高温、#表示层低温");

// "页" (or "页码"), then the page number right-aligned, "/", the page count.
print::Band pageNumberFooter(int reportWidth, const QString& word);

// The picture at the top left of the storehouse reports.
QImage reportEmblem();

print::BandedLayout makeCableLayout(int layers);                     // DataRC3, DataRC4
print::BandedLayout makeStorehouseLayout(int columns);               // 10, 12 or 16 value columns
print::BandedLayout makeManagementLayout(const QString& depotName);  // DataRnew

}  // namespace reports
