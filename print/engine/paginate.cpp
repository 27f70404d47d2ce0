/*
 * Turns a banded layout and a tree of data rows into a Document of placed page items, then
 * resolves the "%" fill-ins once the page count is known. Paginator walks the row tree depth
 * first, placing bands at a running vertical position y_: place() decides page breaks and put()
 * copies a band's items onto the current page. chain_ holds the rows from the top level down to
 * the current one, so field items can read columns of enclosing rows. render() must run paginate()
 * before fillIns(), since "%P" needs the final page count.
 */
#include "print/engine/paginate.h"

namespace print {

namespace {

// Holds a reference to the layout, so the layout must outlive it; run() moves doc_ out, so each
// Paginator serves a single run.
class Paginator {
public:
    explicit Paginator(const BandedLayout& l) : l_(l) {
        doc_.name = l.name;
        doc_.caption = l.caption;
        doc_.paper = l.paper;
    }

    // The document always gets at least one page, even with no rows; the report header lands below
    // the first page header, and the last endPage() puts the final page footer.
    Document run(const std::vector<DataRow>& top) {
        startPage();
        place(l_.reportHeader);
        level(0, top);
        place(l_.reportFooter);
        endPage();
        return std::move(doc_);
    }

private:
    // The lowest y a body band may reach: paper 16838 high, bottom margin 1440 and a 500 footer
    // give 14898.
    int bottom() const { return l_.paper.height() - l_.marginBottom - l_.pageFooter.height; }
    int bodyTop() const { return l_.marginTop + l_.pageHeader.height; }

    // pageHasBody_ starts false so the first band on a fresh page is always placed, which keeps an
    // oversized band from breaking pages without end.
    void startPage() {
        doc_.pages.emplace_back();
        y_ = l_.marginTop;
        put(l_.pageHeader);
        y_ += l_.pageHeader.height;
        pageHasBody_ = false;
    }

    // The footer is pinned at bottom(), however far the body reached.
    void endPage() {
        y_ = l_.paper.height() - l_.marginBottom - l_.pageFooter.height;
        put(l_.pageFooter);
    }

    // `keep`: the height that must fit below this band's top for it to go
    // on this page (a group header and the start of its block); where even
    // a new page would not hold that much, the band's own height.
    void place(const Band& b, int keep = 0) {
        if (b.isEmpty()) return;
        // With keep 3000, a band of 800 and 13000 of body room, need is 3000; a keep larger than
        // the room, or not above the band's height, falls back to the band's height.
        const int need = keep > b.height && keep <= bottom() - bodyTop() ? keep : b.height;
        // Breaks only when the page already holds a body band; on an empty page a band is placed
        // even if it runs past bottom().
        if (pageHasBody_ && y_ + need > bottom()) {
            endPage();
            startPage();
        }
        put(b);
        y_ += b.height;
        pageHasBody_ = true;
    }

    // Each row's pointer stays on chain_ only while its bands and children are placed; the
    // pointers point into `rows`.
    void level(size_t depth, const std::vector<DataRow>& rows) {
        if (depth >= l_.levels.size()) return;
        const LevelBands& bands = l_.levels[depth];
        const bool innermost = depth + 1 == l_.levels.size();
        for (const DataRow& row : rows) {
            chain_.push_back(&row);
            if (innermost) {
                place(bands.detail);
            } else {
                // The header asks to keep its first following band with it, so it is not left
                // alone at a page's end.
                place(bands.header, leadHeight(depth, row));
                level(depth + 1, row.children);
                place(bands.footer);
            }
            chain_.pop_back();
        }
    }

    // A group header with the first band that follows it: the first row's
    // header (down to its first detail), or the group's footer when it has
    // no rows. A header never ends a page whose next page starts its block.
    int leadHeight(size_t depth, const DataRow& row) const {
        // Only called for levels above the innermost. With three levels, header heights 400 and
        // 300 and a detail of 250, a top row with children gives 400 + (300 + 250) = 950.
        const LevelBands& bands = l_.levels[depth];
        const int header = bands.header.height;
        if (row.children.empty()) return header + bands.footer.height;
        const size_t next = depth + 1;
        if (next + 1 == l_.levels.size()) return header + l_.levels[next].detail.height;
        return header + leadHeight(next, row.children.front());
    }

    // A field names a column of its level's row; an outer level's column is
    // found when the inner rows have none of that name.
    QString fieldValue(const QString& column) const {
        // Keys are lower-cased as toDataRows stores them; the innermost row is searched first, and
        // no match gives an empty text.
        const QString key = column.toLower();
        for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) {
            auto f = (*it)->fields.constFind(key);
            if (f != (*it)->fields.constEnd()) return *f;
        }
        return QString();
    }

    // Band item rects are band-relative and shifted by the left margin and y_; put() does not move
    // y_, its callers do.
    void put(const Band& b) {
        Page& page = doc_.pages.back();
        for (const BandItem& bi : b.items) {
            PageItem it;
            it.rect = bi.rect.translated(l_.marginLeft, y_);
            it.font = bi.font;
            it.align = bi.align;
            it.wrap = bi.wrap;
            it.penTwips = bi.penTwips;
            switch (bi.kind) {
                case BandItemKind::Label:
                    it.text = bi.text;
                    // Only labels holding a "%" are marked for fillIns().
                    it.fillIns = bi.text.contains(QLatin1Char('%'));
                    break;
                case BandItemKind::Field:
                    it.text = fieldValue(bi.text);
                    break;
                case BandItemKind::Line:
                    it.kind = ItemKind::Line;
                    break;
                case BandItemKind::Box:
                    it.kind = ItemKind::Box;
                    break;
                case BandItemKind::Picture:
                    it.kind = ItemKind::Picture;
                    it.picture = bi.picture;
                    break;
            }
            if (bi.boxed) {
                PageItem frame;
                frame.kind = ItemKind::Box;
                frame.rect = it.rect;
                frame.penTwips = bi.penTwips;
                // The frame goes into the list before its item, on the same rect.
                page.items.push_back(frame);
            }
            page.items.push_back(std::move(it));
        }
    }

    const BandedLayout& l_;
    Document doc_;
    int y_ = 0;
    bool pageHasBody_ = false;
    std::vector<const DataRow*> chain_;
};

}  // namespace

Document paginate(const BandedLayout& layout, const std::vector<DataRow>& topRows) {
    return Paginator(layout).run(topRows);
}

// Copies character by character: "%p/%P" on page 2 of 5 gives "2/5"; an unknown code keeps its "%"
// and the next character is copied on the following pass, so "%%p" gives "%2"; a trailing "%"
// stays.
QString fillInText(const QString& text, const QDateTime& now, int page, int pageCount) {
    QString out;
    out.reserve(text.size() + 8);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('%') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        switch (text[i + 1].unicode()) {
            case 'd':
                out += now.date().toString(QStringLiteral("yyyy-M-d"));
                break;
            case 'D':
                out += now.date().toString(QStringLiteral("yyyy年M月d日"));
                break;
            case 'T':
                out += now.time().toString(QStringLiteral("H:mm:ss"));
                break;
            case 'p':
                out += QString::number(page);
                break;
            case 'P':
                out += QString::number(pageCount);
                break;
            default:
                out += c;
                continue;
        }
        // Skips the code letter just written out.
        ++i;
    }
    return out;
}

void fillIns(Document& doc, const QDateTime& now) {
    const int count = static_cast<int>(doc.pages.size());
    for (int p = 0; p < count; ++p) {
        for (PageItem& it : doc.pages[static_cast<size_t>(p)].items) {
            if (it.fillIns) {
                // Pages are numbered from 1; clearing the flag makes a second call leave resolved
                // text alone.
                it.text = fillInText(it.text, now, p + 1, count);
                it.fillIns = false;
            }
        }
    }
}

Document render(const BandedLayout& layout, const std::vector<DataRow>& topRows,
                const QDateTime& now) {
    Document doc = paginate(layout, topRows);
    fillIns(doc, now);
    return doc;
}

}  // namespace print
