/*
 * Applies the settings rules to stored values. settingsRowRefusal reads the live settings row
 * through RsCanShuA by column name. storedThresholdOrderProblem and settingsRowProblem work on a
 * row handed over as a list indexed by column position. Each returns only the first problem's
 * text, or an empty string.
 */
#include "core/values/settings_values.h"

#include "core/schedule/measure_schedule.h"
#include "platform/db/recordset.h"

namespace core::values {

QString settingsRowRefusal(SharedState& s, std::initializer_list<const ColumnRule*> rules) {
    auto& rs = s.data.RsCanShuA;
    // With no recordset, a closed one or an empty one, nothing is refused.
    if (!rs || !rs->isOpen() || (rs->bof() && rs->eof())) return {};
    for (const ColumnRule* r : rules) {
        QVariant v;
        try {
            // A cursor before the first or after the last row is moved to the first row before
            // each read.
            if (rs->bof() || rs->eof()) rs->moveFirst();
            v = rs->field(QString::fromLatin1(r->column));
        } catch (...) {
            // Unreadable: refused as a value never set.
        }
        // Rules are tried in the order the caller lists them, and the first one that fails ends
        // the check.
        if (!r->fits(v)) return r->refusal(v);
    }
    return {};
}

QString thresholdOrderProblem(double low, double high) {
    // Equal points are accepted. For example, low 30 and high 25 gives "高温点25低于低温点30".
    if (high >= low) return {};
    return QStringLiteral("高温点%1低于低温点%2").arg(QString::number(high), QString::number(low));
}

QString storedThresholdOrderProblem(const QVariantList& row, int rowNumber) {
    const QVariant low = row.value(canshua::kLowPoint.position);
    const QVariant high = row.value(canshua::kHighPoint.position);
    const auto l = storedNumber(low), h = storedNumber(high);
    // Either value that does not read as a number skips this check. Only the order is judged here,
    // not each value's own rule.
    if (!l || !h || thresholdOrderProblem(*l, *h).isEmpty()) return {};
    return QStringLiteral("%1的值“%2”低于低温点%3")
        .arg(canshua::kHighPoint.place({}, rowNumber), shownValue(high), shownValue(low));
}

QString settingsRowProblem(const QVariantList& row, int rowNumber) {
    if (QString wrong = storedThresholdOrderProblem(row, rowNumber); !wrong.isEmpty()) return wrong;
    const auto mode =
        storedNumber(canshua::kScheduleMode.rule, row.value(canshua::kScheduleMode.position));
    // A mode that cannot be read, or one below kScheduleMonthly, asks for no time or day.
    if (!mode || *mode < double(kScheduleMonthly)) return {};
    const QVariant time = row.value(canshua::kScheduleTime.position);
    if (isMissing(time))
        return canshua::kScheduleTime.refusal(time, {}, rowNumber) +
               QStringLiteral("（检测方式是定时测温）");
    const QVariant day = row.value(canshua::kScheduleDay.position);
    // A missing day passes. Only a weekly schedule narrows the day to kWeekDay; other modes keep
    // the column's own 0 to 31.
    if (*mode == double(kScheduleWeekly) && !isMissing(day) && !storedFits(canshua::kWeekDay, day))
        return valueRefusal(canshua::kScheduleDay.place({}, rowNumber), canshua::kWeekDay, day) +
               QStringLiteral("（检测方式是每周定时测温）");
    return {};
}

}  // namespace core::values
