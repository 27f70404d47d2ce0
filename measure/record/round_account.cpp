#include "measure/record/round_account.h"

#include <QVariant>

#include "core/values/storehouse_values.h"

namespace measure {

namespace {

// Why a chosen storehouse of `unit` has no row, or "" while that is not known.
QString causeOn(const RoundAccount& a, int unit, bool itsOwnEnd) {
    if (a.delivered.count(unit))
        // Its data came, yet the storehouse was neither stored nor named:
        // the wiring read for the data no longer puts it on that unit.
        return itsOwnEnd ? QStringLiteral("%1号分机的数据中没有该仓").arg(unit) : QString();
    if (const auto f = a.failures.find(unit); f != a.failures.end())
        return f->second.noData && a.noPoints.count(unit) ? noPointsCause() : f->second.text;
    if (!itsOwnEnd) return {};
    if (!a.roundFailure.isEmpty()) return a.roundFailure;
    // A unit the round ended without a word on counts as one not there.
    return QStringLiteral("%1号分机不可用").arg(unit);
}

}  // namespace

std::vector<UnstoredHouse> RoundAccount::unnamed(bool itsOwnEnd) const {
    std::vector<UnstoredHouse> out;
    if (!storing) return out;
    for (const ChosenHouse& h : chosen) {
        if (stored.count(h.name) || named.count(h.name)) continue;
        const QString cause = !h.cause.isEmpty() ? h.cause : causeOn(*this, h.unit, itsOwnEnd);
        if (!cause.isEmpty()) out.push_back({h.name, cause});
    }
    return out;
}

bool RoundAccount::everyChosenStored() const {
    if (!storing) return true;
    for (const ChosenHouse& h : chosen)
        if (!stored.count(h.name)) return false;
    return true;
}

QString NotStoredList::text() const {
    const QString names = QStringLiteral("未能存储的仓房：") + entries.join(QStringLiteral("、"));
    return writeFailed ? QStringLiteral("写入TestData数据表错误\n") + names : names;
}

QString unitlessCause(const QString& name, int houseNo, int unit, const DepotWiring* w) {
    if (houseNo == 0) return QStringLiteral("无对应的仓编号");
    const core::values::ColumnRule& rule = core::values::buildinfor::kUnit;
    const QString owner = core::values::houseOwner(name);
    // The wiring's refusal names the value as stored (33, 1.5, none).
    if (w)
        for (const HouseWiring& h : w->houses)
            if (h.name == name && h.refusal.startsWith(rule.place(owner))) return h.refusal;
    return rule.refusal(unit, owner);
}

QString noPointsCause() {
    return QStringLiteral("没有测温点：仓房布点的中继器个数或分线器设置的点数为0");
}

}  // namespace measure
