#include "core/values/settings_values.h"

#include "platform/db/recordset.h"

namespace core::values {

QString SettingRule::columnText() const {
    return QStringLiteral("%1列（%2的%3）")
        .arg(QString::fromLatin1(name), QString::fromUtf8(window), captionText());
}

const std::vector<SettingRule>& canShuARules() {
    using namespace canshua;
    static const std::vector<SettingRule> rules{
        kComm,         kHighPoint,   kLowPoint,    kWaitTime,     kUnitType,     kOutSensorPos,
        kWeatherIndex, kMeasureMode, kHostVersion, kCurveInvalid, kScheduleMode, kScheduleDay,
        kHasOutTemp,   kHasOutHum,   kAlarmMargin, kTextColour,   kGraphGradient};
    return rules;
}

const std::vector<SettingRule>& canShuBRules() {
    static const std::vector<SettingRule> rules = [] {
        std::vector<SettingRule> r{canshub::kFenJi};
        static const char* const kCaptions[] = {"参数1", "参数2", "参数3", "参数4"};
        static const char* const kNames[] = {"Param1", "Param2", "Param3", "Param4"};
        for (int i = 0; i < 4; ++i)
            r.push_back({1 + i, kNames[i], "检测设置", kCaptions[i], canshub::kParam, true});
        return r;
    }();
    return rules;
}

QString storedRefusal(const QString& table, const SettingRule& r, const QVariant& v) {
    const QString problem = storedProblem(v, r.rule, r.nullTaken);
    if (problem.isEmpty()) return {};
    return QStringLiteral("表%1的%2%3").arg(table, r.columnText(), problem);
}

QString settingsRowRefusal(SharedState& s, std::initializer_list<const SettingRule*> rules) {
    auto& rs = s.data.RsCanShuA;
    if (!rs || !rs->isOpen() || (rs->bof() && rs->eof())) return {};
    for (const SettingRule* r : rules) {
        QVariant v;
        try {
            if (rs->bof() || rs->eof()) rs->moveFirst();
            v = rs->field(QString::fromLatin1(r->name));
        } catch (...) {
            // Unreadable: refused as a value never set.
        }
        const QString refused = storedRefusal(QStringLiteral("CanShuA"), *r, v);
        if (!refused.isEmpty()) return refused;
    }
    return {};
}

QString thresholdOrderProblem(double low, double high) {
    if (high >= low) return {};
    return QStringLiteral("高温点%1低于低温点%2").arg(QString::number(high), QString::number(low));
}

QString settingsRowProblem(const QString& table, int rowNumber, const QVariantList& row) {
    const bool settingsRow = table == QLatin1String("CanShuA");
    if (!settingsRow && table != QLatin1String("CanShuB")) return {};
    const std::vector<SettingRule>& rules = settingsRow ? canShuARules() : canShuBRules();
    const auto at = [&](const SettingRule& r) {
        return QStringLiteral("表%1第%2行%3").arg(table).arg(rowNumber).arg(r.columnText());
    };
    for (const SettingRule& r : rules) {
        const QString problem = storedProblem(row.value(r.column), r.rule, r.nullTaken);
        if (!problem.isEmpty()) return at(r) + problem;
    }
    if (settingsRow) {
        const auto low = storedNumber(row.value(canshua::kLowPoint.column));
        const auto high = storedNumber(row.value(canshua::kHighPoint.column));
        if (low && high) {
            if (!thresholdOrderProblem(*low, *high).isEmpty())
                return at(canshua::kHighPoint) +
                       QStringLiteral("的值“%1”低于低温点%2")
                           .arg(shownValue(row.value(canshua::kHighPoint.column)),
                                shownValue(row.value(canshua::kLowPoint.column)));
        }
    }
    return {};
}

}  // namespace core::values
