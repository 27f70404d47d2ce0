/*
 * Checks the layout editor's raw box texts and turns them into a StorehouseInput.
 * checkStorehouseBoxes works in a fixed order: empty boxes, name, sizes, sensor positions, grid
 * size, correction, then spare columns. It stops at the first refusal and returns an InputCheck
 * naming the kszT box and the BuildInfor column; a passing check carries the input instead. The
 * checks run as a box changes are separate and let blanks through, leaving those to the save
 * check.
 */
#include "config/storehouse/storehouse_input.h"

namespace config {

namespace {

namespace bi = core::values::buildinfor;
using core::values::ColumnRule;

// kszT(0..5) and the column each fills.
const ColumnRule kBoxColumns[6] = {bi::kName,   bi::kUnit,  bi::kSplitters,
                                   bi::kLength, bi::kWidth, bi::kHeight};
// budianc(i) lies in column 10 + i (the kind, then the five spares).
constexpr int kBudiancColumn = bi::kKind.position;
// budianc(1..5), carried through into columns 11 to 15.
const QString kSpareColumns[5] = {QStringLiteral("Spare1"), QStringLiteral("Spare2"),
                                  QStringLiteral("Spare3"), QStringLiteral("Spare4"),
                                  QStringLiteral("Spare5")};

bool blank(const QString& t) {
    return t.trimmed().isEmpty();
}

// `column`: the BuildInfor column the refused text goes into.
InputCheck refuse(const QString& message, int column, int box = -1) {
    InputCheck c;
    c.message = message;
    c.column = column;
    c.box = box;
    return c;
}

// A box's whole number by its column's rule.
std::optional<int> boxNumber(const ColumnRule& c, const QString& text) {
    // read applies the column's rule; text it rejects gives no number, and so nothing here.
    const auto v = c.read(text).number();
    if (!v) return std::nullopt;
    return int(*v);
}

}  // namespace

int splitterKindOf(const std::array<bool, 3>& ticks) {
    int kind = 0, count = 0;
    for (int i = 0; i < 3; ++i)
        if (ticks[i]) {
            kind = i + 1;
            ++count;
        }
    // Example: ticks {false,true,false} give 2; {true,true,false} give 0, and so do no ticks at
    // all.
    return count == 1 ? kind : 0;
}

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    // toInt takes an optional sign but no fraction, so "3.0" gives nothing.
    const int v = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

bool isOutsidePosition(const QString& text) {
    // A blank passes here; checkStorehouseBoxes refuses it at save.
    return blank(text) || boxNumber(bi::kOutside, text).has_value();
}

bool isInsidePosition(const QString& text) {
    return blank(text) || boxNumber(bi::kInside, text).has_value();
}

bool isCorrectionInRange(const QString& text) {
    bool ok = false;
    float v = text.trimmed().toFloat(&ok);
    // Text that is not a number counts as 0 and so passes here; the save check refuses it.
    if (!ok) v = 0;
    return v >= 0 && v <= core::values::kMostCorrection;
}

QStringList boxChangeRefusals(const StorehouseBoxes& b) {
    QStringList out;
    // The order follows the editor's boxes: outside, in-store, then correction.
    if (!isOutsidePosition(b.waiWS)) out << kWaiWSMessage;
    if (!isInsidePosition(b.neiWS)) out << kNeiWSMessage;
    if (!isCorrectionInRange(b.correction)) out << kCorrectionMessage;
    return out;
}

InputCheck checkStorehouseBoxes(const StorehouseBoxes& b) {
    // Both arrays are scanned together by index, and the first blank pair ends the check. When
    // both boxes at i are blank, the kszT box is the one reported.
    for (int i = 0; i < 6; ++i)
        if (blank(b.kszT[i]) || blank(b.budianc[i])) {
            const bool boxEmpty = blank(b.kszT[i]);
            // A blank kszT box names its own column and index. A blank budianc box names column
            // kBudiancColumn + i and box -1; for example, a blank budianc[2] gives kBudiancColumn
            // + 2.
            InputCheck c =
                refuse(kEmptyBoxMessage, boxEmpty ? kBoxColumns[i].position : kBudiancColumn + i,
                       boxEmpty ? i : -1);
            c.title = kEmptyBoxTitle;
            return c;
        }

    StorehouseInput in;
    in.name = b.kszT[0].trimmed();
    // The name is trimmed before the rule reads it, and the trimmed text is what a save writes.
    if (!bi::kName.read(in.name).taken())
        return refuse(bi::kName.boxRefusal(in.name), bi::kName.position, 0);
    std::array<int, 6> n{};
    // Starts at 1 because index 0, the name, is handled above; n[0] stays unused.
    for (int i = 1; i < 6; ++i) {
        const auto v = boxNumber(kBoxColumns[i], b.kszT[i]);
        if (!v) return refuse(kBoxColumns[i].boxRefusal(), kBoxColumns[i].position, i);
        n[i] = *v;
    }
    in.unit = n[1];
    in.splitters = n[2];
    in.length = n[3];
    in.width = n[4];
    in.height = n[5];

    // A box emptied is refused here, not filled by the window.
    const auto wai = boxNumber(bi::kOutside, b.waiWS);
    if (!wai) return refuse(bi::kOutside.boxRefusal(), bi::kOutside.position);
    const auto nei = boxNumber(bi::kInside, b.neiWS);
    if (!nei) return refuse(bi::kInside.boxRefusal(), bi::kInside.position);
    in.waiWS = *wai;
    in.neiWS = *nei;

    // A kind index out of 0 to 2 falls back to 0, the flat kind, instead of being refused.
    in.kind = b.kindIndex >= 0 && b.kindIndex <= 2 ? b.kindIndex : 0;
    const qint64 points = core::values::gridPoints(in.kind, in.length, in.width, in.height);
    // Refused with column -1, since the count comes from several columns; box 5 points the editor
    // at the height box.
    if (points > core::values::kMostPoints)
        return refuse(QStringLiteral("测温点数%1超过%2，请核对长/圈数、宽/电缆数和高/层数")
                          .arg(points)
                          .arg(core::values::kMostPoints),
                      -1, 5);

    // An empty correction box stands for none; anything else must be a
    // number the measurement can apply.
    const QString corr = b.correction.trimmed();
    if (!corr.isEmpty()) {
        const auto v = bi::kCorrection.read(corr).number();
        if (!v) return refuse(kCorrectionMessage, bi::kCorrection.position);
        // An empty correction keeps the StorehouseInput default of 0.
        in.correction = *v;
    }
    in.correctOn = b.correctOn;
    // Anything other than exactly one tick gives 0.
    in.splitterKind = splitterKindOf(b.splitterKindTicks);
    for (int i = 0; i < 5; ++i) {
        // Each spare is checked against a text rule built here. The untrimmed text is what is
        // kept.
        constexpr auto kSpare = core::values::ValueRule::text(false);
        if (!core::values::readBox(kSpare, b.budianc[i + 1]).taken())
            return refuse(core::values::boxRefusal(kSpareColumns[i], kSpare, b.budianc[i + 1]),
                          kBudiancColumn + 1 + i);
        in.spares[i] = b.budianc[i + 1];
    }

    InputCheck ok;
    ok.input = in;
    return ok;
}

}  // namespace config
