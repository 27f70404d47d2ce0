/*
 * Builds a DepotWiring from three shared recordsets. StoreHouse supplies each name's number, and
 * BuildInfor gives one HouseWiring per row with each value checked against its column rule.
 * BuildType supplies splitter rows, checking those the measurement takes. A last pass refuses a
 * storehouse whose points exceed one measurement's capacity. Failures that move the unit's words
 * go to refusal, others to ownRefusal, and each keeps only its first.
 */
#include "measure/decode/wiring_loader.h"

#include <QHash>
#include <QSet>

#include "common/common.h"
#include "core/lookups/house_lookups.h"
#include "core/values/storehouse_values.h"

namespace measure {

namespace {

bool noRows(const core::RecordsetPtr& rs) {
    // A missing, closed or empty recordset counts as having no rows, so the loops below never move
    // on it.
    return !rs || !rs->isOpen() || (rs->bof() && rs->eof());
}

int wholeOf(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Null, non-numeric or out-of-int-range values read as 0. Other values round half to even, so
    // 2.5 becomes 2 and 3.5 becomes 4.
    if (!ok || d > 2147483647.0 || d < -2147483648.0) return 0;
    return static_cast<int>(common::roundHalfEven(d));
}

QVariant fieldAt(const db::Recordset& rs, int index) {
    // An index outside the recordset's fields gives an invalid QVariant, so an absent column reads
    // as 0 through wholeOf.
    return index >= 0 && index < rs.fieldCount() ? rs.field(index) : QVariant();
}

bool isOpen(const core::RecordsetPtr& rs) {
    return rs && rs->isOpen();
}

}  // namespace

bool wiringReadable(const core::SharedState& s) {
    return isOpen(s.data.RsStoreHouse) && isOpen(s.data.RsBuildInfor) && isOpen(s.data.RsBuildType);
}

DepotWiring loadDepotWiring(core::SharedState& s, int unit, bool tellUnknown) {
    namespace info = core::values::buildinfor;
    namespace types = core::values::buildtype;
    DepotWiring w;

    // Each name's number as StoreHouse holds it, the first row of a name.
    QHash<QString, QVariant> numbers;
    if (auto& sh = s.data.RsStoreHouse; !noRows(sh)) {
        for (sh->moveFirst(); !sh->eof(); sh->moveNext()) {
            const QVariant name = sh->field(1);
            if (name.isNull()) continue;
            // Only the first row of a repeated name counts, and a row with a null name is skipped.
            if (!numbers.contains(name.toString())) numbers.insert(name.toString(), sh->field(0));
        }
    }

    if (auto& bi = s.data.RsBuildInfor; !noRows(bi)) {
        const int cUnit = bi->fieldIndex(QStringLiteral("FenjiNo"));
        const int cCount = bi->fieldIndex(QStringLiteral("FxqCount"));
        const int cOut = bi->fieldIndex(QStringLiteral("WaiWS"));
        const int cIn = bi->fieldIndex(QStringLiteral("NeiWS"));
        QSet<QString> reported;
        for (bi->moveFirst(); !bi->eof(); bi->moveNext()) {
            HouseWiring h;
            h.name = bi->field(0).toString();
            h.unit = wholeOf(fieldAt(*bi, cUnit));
            h.splitterCount = wholeOf(fieldAt(*bi, cCount));
            h.outsideChannel = wholeOf(fieldAt(*bi, cOut));
            h.insideChannel = wholeOf(fieldAt(*bi, cIn));
            h.tempCorrect = wholeOf(fieldAt(*bi, info::kCorrectOn.position));
            h.tempCorrection = wholeOf(fieldAt(*bi, info::kCorrection.position));
            // The values as stored, each by its rule; the first outside it is
            // told. A channel the decoding counts moves the unit's words.
            const struct {
                core::values::ColumnRule column;
                QVariant value;
                // A rule failure with wholeUnit set blocks the whole unit. A channel sets it only
                // when its rounded value is a counted channel, so a channel the decoding ignores
                // refuses only its own row.
                bool wholeUnit;
            } stored[] = {{info::kUnit, fieldAt(*bi, cUnit), true},
                          {info::kSplitters, fieldAt(*bi, cCount), true},
                          {info::kOutside, fieldAt(*bi, cOut), isChannel(h.outsideChannel)},
                          {info::kInside, fieldAt(*bi, cIn), isChannel(h.insideChannel)},
                          {info::kCorrectOn, fieldAt(*bi, info::kCorrectOn.position), false},
                          {info::kCorrection, fieldAt(*bi, info::kCorrection.position), false}};
            for (const auto& c : stored) {
                QString& refusal = c.wholeUnit ? h.refusal : h.ownRefusal;
                if (refusal.isEmpty() && !c.column.fits(c.value))
                    refusal = c.column.refusal(c.value, core::values::houseOwner(h.name));
            }
            if (auto it = numbers.constFind(h.name); it != numbers.constEnd()) {
                h.houseNo = wholeOf(*it);
                // The number check runs only when no earlier refusal exists. It is given
                // StoreHouse's number and BuildInfor's own number column.
                if (h.refusal.isEmpty())
                    h.refusal = core::values::numberRefusal(h.name, *it,
                                                            fieldAt(*bi, info::kNumber.position));
            } else if (tellUnknown && h.unit == unit && !reported.contains(h.name)) {
                reported.insert(h.name);
                h.houseNo = core::HouseNoOf(h.name, s);  // its message, and 0
            }
            w.houses.push_back(std::move(h));
        }
    }

    if (auto& bt = s.data.RsBuildType; bt && bt->isOpen()) {
        // The sort is set before reading so rows arrive by storehouse and FxqNo, and it stays on
        // the shared recordset afterwards.
        bt->setSort(QStringLiteral("Houseno, fxqno"));
        if (!noRows(bt)) {
            const int cHouse = bt->fieldIndex(QStringLiteral("HouseNo"));
            const int cDs = bt->fieldIndex(QStringLiteral("FxqDS"));
            for (bt->moveFirst(); !bt->eof(); bt->moveNext()) {
                const QVariant number = fieldAt(*bt, types::kSplitter.position);
                const QVariant points = fieldAt(*bt, cDs);
                const SplitterRow row{wholeOf(fieldAt(*bt, cHouse)), wholeOf(number),
                                      wholeOf(points)};
                // Every row is kept, including rows of unknown storehouses or beyond FxqCount.
                // BuildSplitterTable filters them later.
                w.splitters.push_back(row);
                // A row the measurement takes (FxqNo up to the count), by its rules.
                for (HouseWiring& h : w.houses) {
                    // Only storehouses with a number and no unit refusal yet are checked. The
                    // first failing row sets refusal, and later rows then skip that storehouse.
                    if (h.houseNo == 0 || h.houseNo != row.houseNo || !h.refusal.isEmpty() ||
                        row.fxqNo > h.splitterCount)
                        continue;
                    const QString owner = core::values::houseOwner(
                        h.name, QStringLiteral("第%1号分线器").arg(row.fxqNo));
                    if (!types::kSplitter.fits(number))
                        h.refusal = types::kSplitter.refusal(number, owner);
                    else if (!types::kPoints.fits(points))
                        h.refusal = types::kPoints.refusal(points, owner);
                }
            }
        }
    }
    // No storehouse holds more points than a measurement has readings.
    for (HouseWiring& h : w.houses) {
        // Storehouses that are already refused or unknown are not summed. The long long sum holds
        // the total of many int counts before the comparison.
        if (!h.refusal.isEmpty() || !h.ownRefusal.isEmpty() || h.houseNo == 0) continue;
        long long points = 0;
        for (const SplitterRow& r : w.splitters)
            if (r.houseNo == h.houseNo && r.fxqNo <= h.splitterCount) points += r.fxqDs;
        if (points > core::values::kMostPoints)
            h.ownRefusal = QStringLiteral("仓房“%1”的分线器共有%2个测点，超过一个仓房的%3个")
                               .arg(h.name)
                               .arg(points)
                               .arg(core::values::kMostPoints);
    }
    return w;
}

}  // namespace measure
