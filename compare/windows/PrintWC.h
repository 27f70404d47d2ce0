// PrintWC: the comparison report of the current comparison, shown in its
// preview (DataRcomp12 modeless, the others modal), for the difference
// window's 打印 and the silo display's print button. It needs no
// difference window.
#pragma once

#include "print/preview/ReportPreview.h"

namespace compare {

void PrintWC();

// The modeless preview PrintWC left open, if any (tests).
print::ReportPreview* openComparisonPreview();

}  // namespace compare
