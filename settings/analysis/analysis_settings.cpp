/*
 * Maps the shared analysis settings to the window and back. analysisView fills the window from
 * SharedState, and rowsForChosenKind refills the schedule rows when a kind is picked.
 * applyAnalysisSettings checks the entry, writes the CanShuA settings row, then updates
 * SharedState. The checks run in this order: blank boxes, each numeric box against its rule,
 * threshold order, then the schedule time, and any refusal among them returns before anything is
 * written. The schedule is stored as a mode offset from kScheduleMonthly and a 1-based day, shown
 * as list index day - 1.
 */
#include "settings/analysis/analysis_settings.h"

#include <QLocale>

#include "core/schedule/measure_schedule.h"
#include "core/values/settings_values.h"
#include "settings/tables/number_rules.h"
#include "settings/tables/settings_columns.h"
#include "settings/tables/settings_rows.h"

namespace settings::analysis {

namespace {

constexpr int kMonthDays = 31, kWeekDays = 7;

// Converts a 1-based day to a list index: day 31 of 31 gives 30, while 0 or 32 gives -1.
int listIndex(int day, int entries) {
    return day >= 1 && day <= entries ? day - 1 : -1;
}

QString keptNotice(const QString& caption, const QString& text, const QString& previous) {
    return QStringLiteral("%1的输入“%2”不是有效的数字，保留原值%3。")
        .arg(caption, text.trimmed(), previous);
}

}  // namespace

QStringList monthDayNames() {
    QStringList names;
    for (int d = 1; d <= kMonthDays; ++d) names << QString::number(d) + QStringLiteral("日");
    return names;
}

QStringList weekDayNames() {
    // The interface is Chinese: a system locale in another language (the C
    // locale of a service, say) would put "Sun" among Chinese captions.
    QLocale locale = QLocale::system();
    if (locale.language() != QLocale::Chinese) locale = QLocale(QLocale::Chinese, QLocale::China);
    // Qt numbers weekdays 1 (Monday) to 7 (Sunday), so Sunday is fetched first, then Monday to
    // Saturday.
    QStringList names{locale.dayName(7, QLocale::ShortFormat)};
    for (int d = 1; d <= 6; ++d) names << locale.dayName(d, QLocale::ShortFormat);
    return names;
}

AnalysisView analysisView(const core::SharedState& s) {
    AnalysisView v;
    v.low = QString::number(s.LowPoint);
    v.high = QString::number(s.HighPoint);
    v.curveInvalid = singleText(s.CurveInvalid);
    v.margin = singleText(s.AlarmMargin);
    v.textColour = s.TextColour == 1;
    v.graphGradient = s.GraphGradient == 1;
    // Any CurveMode other than 5 or 3 shows as month point curves.
    v.curveChoice = s.CurveMode == kPointAnalysis     ? kPointAnalysis
                    : s.CurveMode == kYearPointCurves ? kYearPointCurves
                                                      : kMonthPointCurves;
    v.yearCurveJoin = s.YearCurveJoin;
    v.manualAlarm = s.ManualAlarm;
    v.monthDays = monthDayNames();
    v.weekDays = weekDayNames();

    switch (s.ScheduleMode) {
        case core::kScheduleRound:
            v.scheduleOption = kRoundOption;
            break;
        case core::kScheduleMonthly:
        case core::kScheduleWeekly:
        case core::kScheduleDaily: {
            v.scheduleOption = kTimedOption;
            v.frame6Enabled = true;
            // kind is the offset from kScheduleMonthly, the inverse of how applyAnalysisSettings
            // forms the mode from scheduleKind.
            const int kind = s.ScheduleMode - core::kScheduleMonthly;
            ScheduleRows& r = v.rows;
            r.kind = kind;
            r.timeEnabled[kind] = true;
            r.times[kind] = s.ScheduleTime;
            if (kind == kMonthly) {
                r.monthListEnabled = true;
                r.monthDay = listIndex(s.ScheduleDay, kMonthDays);
            } else if (kind == kWeekly) {
                r.weekListEnabled = true;
                r.weekDay = listIndex(s.ScheduleDay, kWeekDays);
            }
            break;
        }
        // Manual mode and any unknown mode both show the manual option.
        default:
            v.scheduleOption = kManualOption;
    }
    return v;
}

ScheduleRows rowsForChosenKind(int kind, const QString& scheduleTime) {
    ScheduleRows r;
    // A kind outside 0 to 2 returns default rows: kind -1 and nothing enabled.
    if (kind < kMonthly || kind > kDaily) return r;
    r.kind = kind;
    r.timeEnabled[kind] = true;
    r.times[kind] = scheduleTime;
    if (kind == kMonthly) {
        r.monthListEnabled = true;
        r.monthDay = 0;
    } else if (kind == kWeekly) {
        r.weekListEnabled = true;
        // Entry 1 of weekDayNames is Monday, because Sunday comes first.
        r.weekDay = 1;
    }
    return r;
}

AnalysisApply applyAnalysisSettings(core::SharedState& s, const AnalysisEntry& e) {
    // Only the four number boxes are checked for blanks, and before any rule is applied.
    if (isBlankEntry(e.low) || isBlankEntry(e.high) || isBlankEntry(e.curveInvalid) ||
        isBlankEntry(e.margin))
        return {kEmptyEntry, false, false, std::nullopt};
    // A box that holds no number keeps its setting; the others go on. A
    // number outside its box's rule stores nothing at all.
    namespace rules = core::values::canshua;
    QStringList kept;
    QString refusal;
    // The read helper returns the parsed value cast to the setting's type. A box holding no number
    // adds a notice and keeps the old value. Any other refusal keeps the old value and records
    // only the first refusal text. Example: low "abc" keeps LowPoint with a notice, while high
    // "200" is refused.
    const auto read = [&](const core::values::ColumnRule& rule, const QString& text, auto previous,
                          const QString& previousText) {
        const core::values::BoxReading r = rule.read(text);
        if (r.taken()) return static_cast<decltype(previous)>(r.value);
        if (r.status == core::values::BoxReading::NotNumber)
            kept << keptNotice(rule.boxLabel(), text, previousText);
        else if (refusal.isEmpty())
            refusal = rule.boxRefusal();
        return previous;
    };
    const std::int16_t low = read(rules::kLowPoint, e.low, s.LowPoint, QString::number(s.LowPoint));
    const std::int16_t high =
        read(rules::kHighPoint, e.high, s.HighPoint, QString::number(s.HighPoint));
    const float invalid =
        read(rules::kCurveInvalid, e.curveInvalid, s.CurveInvalid, singleText(s.CurveInvalid));
    const float margin =
        read(rules::kAlarmMargin, e.margin, s.AlarmMargin, singleText(s.AlarmMargin));
    // The order check uses the kept old values for boxes that held no number.
    if (refusal.isEmpty()) refusal = core::values::thresholdOrderProblem(low, high);
    if (!refusal.isEmpty()) return {refusal, false, false, std::nullopt};

    // A scheduleOption of -1, or a timed option with a kind outside 0 to 2, keeps the current
    // mode, time and day.
    std::int16_t mode = s.ScheduleMode, day = s.ScheduleDay;
    QString time = s.ScheduleTime;
    if (e.scheduleOption == kManualOption) {
        mode = core::kScheduleManual;
    } else if (e.scheduleOption == kRoundOption) {
        mode = core::kScheduleRound;
    } else if (e.scheduleOption == kTimedOption && e.scheduleKind >= kMonthly &&
               e.scheduleKind <= kDaily) {
        mode = std::int16_t(core::kScheduleMonthly + e.scheduleKind);
        // A time the schedule cannot read would never start a measurement.
        if (!rules::kScheduleTime.read(e.times[e.scheduleKind]).taken())
            return {rules::kScheduleTime.boxRefusal(), false, false, std::nullopt};
        time = e.times[e.scheduleKind].trimmed();
        if (e.scheduleKind == kMonthly) day = std::int16_t(e.monthDay + 1);
        if (e.scheduleKind == kWeekly) day = std::int16_t(e.weekDay + 1);
    }

    AnalysisApply r;
    db::Recordset* rs = s.data.RsCanShuA.get();
    // Without a settings row the message is set, but the shared settings below still change and
    // the window closes.
    if (!moveToSettingsRow(rs)) {
        r.message = kNoSettingsRow;
    } else {
        const FieldValues fields{{canshua::kHighPoint, int(high)},
                                 {canshua::kLowPoint, int(low)},
                                 {canshua::kYearCurveJoin, e.yearCurveJoin},
                                 {canshua::kManualAlarm, e.manualAlarm},
                                 {canshua::kCurveInvalid, invalid},
                                 {canshua::kScheduleMode, int(mode)},
                                 {canshua::kScheduleTime, time},
                                 {canshua::kScheduleDay, int(day)},
                                 {canshua::kAlarmMargin, margin},
                                 {canshua::kTextColour, e.textColour ? 1 : 0},
                                 {canshua::kGraphGradient, e.graphGradient ? 1 : 0}};
        // A failed write is told, and the settings still hold for this run.
        if (auto error = storeFields(*rs, fields, kNotStored)) {
            r.message = *error;
            r.dbFailure = true;
        }
    }

    // The shared settings are updated whatever the write's outcome.
    s.LowPoint = low;
    s.HighPoint = high;
    s.CurveInvalid = invalid;
    s.AlarmMargin = margin;
    // curveChoice 0 leaves CurveMode unchanged and curveMode unset.
    if (e.curveChoice == kMonthPointCurves || e.curveChoice == kYearPointCurves ||
        e.curveChoice == kPointAnalysis) {
        s.CurveMode = std::int16_t(e.curveChoice);
        r.curveMode = e.curveChoice;
    }
    s.ManualAlarm = e.manualAlarm;
    s.TextColour = e.textColour ? 1 : 0;
    s.GraphGradient = e.graphGradient ? 1 : 0;
    s.YearCurveJoin = e.yearCurveJoin;
    s.ScheduleMode = mode;
    s.ScheduleTime = time;
    s.ScheduleDay = day;
    r.close = true;
    // Kept-value notices follow any database or no-row message, one per line.
    if (!kept.isEmpty()) {
        if (!r.message.isEmpty()) kept.prepend(r.message);
        r.message = kept.join(QLatin1Char('\n'));
    }
    return r;
}

}  // namespace settings::analysis
