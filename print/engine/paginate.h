// Lays a banded layout out over a row source into pages. A band goes where
// the previous one ended; one that does not fit above the page footer starts
// the next page (a band taller than a page is placed alone and clipped). A
// group header goes to the next page too unless the first band of its block
// fits under it (where a page could hold both). The "%" fill-ins of labels
// are left for fillIns(), which needs the page count.
#pragma once

#include <QDateTime>
#include <vector>

#include "print/engine/band_layout.h"
#include "print/engine/page.h"
#include "print/engine/row_tree.h"

namespace print {

Document paginate(const BandedLayout& layout, const std::vector<DataRow>& topRows);

// Resolves the label fill-ins on every page: "%d" the date ("yyyy-M-d"),
// "%D" the date ("yyyy年M月d日"), "%T" the time ("H:mm:ss"), "%p" the page
// number, "%P" the page count. Other text after a "%" stays as it stands.
void fillIns(Document& doc, const QDateTime& now);
QString fillInText(const QString& text, const QDateTime& now, int page, int pageCount);

// paginate() followed by fillIns() at `now`.
Document render(const BandedLayout& layout, const std::vector<DataRow>& topRows,
                const QDateTime& now = QDateTime::currentDateTime());

}  // namespace print
