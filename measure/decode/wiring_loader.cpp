#include "measure/decode/wiring_loader.h"

#include <QHash>
#include <QSet>

#include "common/common.h"
#include "core/lookups/house_lookups.h"

namespace measure {

namespace {

bool noRows(const core::RecordsetPtr& rs) {
    return !rs || !rs->isOpen() || (rs->bof() && rs->eof());
}

int wholeOf(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || d > 2147483647.0 || d < -2147483648.0) return 0;
    return static_cast<int>(common::roundHalfEven(d));
}

QVariant fieldAt(const db::Recordset& rs, int index) {
    return index < rs.fieldCount() ? rs.field(index) : QVariant();
}

bool isOpen(const core::RecordsetPtr& rs) {
    return rs && rs->isOpen();
}

}  // namespace

bool wiringReadable(const core::SharedState& s) {
    return isOpen(s.data.RsStoreHouse) && isOpen(s.data.RsBuildInfor) && isOpen(s.data.RsBuildType);
}

DepotWiring loadDepotWiring(core::SharedState& s, int unit) {
    DepotWiring w;

    QHash<QString, int> numbers;
    if (auto& sh = s.data.RsStoreHouse; !noRows(sh)) {
        for (sh->moveFirst(); !sh->eof(); sh->moveNext()) {
            const QVariant name = sh->field(1);
            if (name.isNull()) continue;
            if (!numbers.contains(name.toString()))
                numbers.insert(name.toString(), wholeOf(sh->field(0)));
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
            h.unit = wholeOf(bi->field(cUnit));
            h.splitterCount = wholeOf(bi->field(cCount));
            h.outsideChannel = wholeOf(bi->field(cOut));
            h.insideChannel = wholeOf(bi->field(cIn));
            h.tempCorrect = wholeOf(fieldAt(*bi, 18));
            h.tempCorrection = wholeOf(fieldAt(*bi, 19));
            if (auto it = numbers.constFind(h.name); it != numbers.constEnd()) {
                h.houseNo = *it;
            } else if (h.unit == unit && !reported.contains(h.name)) {
                reported.insert(h.name);
                h.houseNo = core::HouseNoOf(h.name, s);  // its message, and 0
            }
            w.houses.push_back(std::move(h));
        }
    }

    if (auto& bt = s.data.RsBuildType; bt && bt->isOpen()) {
        bt->setSort(QStringLiteral("Houseno, fxqno"));
        if (!noRows(bt)) {
            const int cHouse = bt->fieldIndex(QStringLiteral("HouseNo"));
            const int cDs = bt->fieldIndex(QStringLiteral("FxqDS"));
            for (bt->moveFirst(); !bt->eof(); bt->moveNext())
                w.splitters.push_back(
                    {wholeOf(bt->field(cHouse)), wholeOf(bt->field(1)), wholeOf(bt->field(cDs))});
        }
    }
    return w;
}

}  // namespace measure
