/*
 * Reads the depot title and the first settings row from the open recordsets into the shared state,
 * and passes the title to the main window when one is registered. Four converters turn each
 * QVariant column into its variable's type and report whether they managed to. copySettings
 * ignores that answer for most columns, so a column that fails leaves its variable's earlier value
 * in place.
 */
#include "core/state/settings_copy.h"

#include <cmath>
#include <limits>

#include "common/common.h"
#include "core/state/main_window_view.h"
#include "core/values/unit_type.h"

namespace core {

namespace {

// Numbers convert to whole numbers with halves going to the even neighbour;
// a NULL, a text that is no number or a value outside T's range gives false.
template <typename T>
bool toWhole(const QVariant& v, T& out) {
    // A Bool counts as -1 or 0. Because the range check follows the rounding, 40000 gives false
    // for std::int16_t and -1 gives false for std::uint8_t.
    if (!v.isValid() || v.isNull()) return false;
    bool ok = true;
    double d = 0;
    if (v.typeId() == QMetaType::Bool)
        d = v.toBool() ? -1 : 0;
    else
        d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    d = common::roundHalfEven(d);
    if (d < std::numeric_limits<T>::min() || d > std::numeric_limits<T>::max()) return false;
    out = static_cast<T>(d);
    return true;
}

bool toFlag(const QVariant& v, bool& out) {
    if (!v.isValid() || v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) {
        out = v.toBool();
        return true;
    }
    // Any number other than zero is true, so both -1 and 1 set the flag; a text that is no number
    // gives false and leaves out unchanged.
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok) return false;
    out = d != 0;
    return true;
}

bool toSingle(const QVariant& v, float& out) {
    if (!v.isValid() || v.isNull()) return false;
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return true;
}

void toText(const QVariant& v, QString& out) {
    if (v.isValid() && !v.isNull()) out = v.toString();
}

}  // namespace

bool copySettings(SharedState& s) {
    auto& names = s.data.RsStoreName;
    if (names && names->isOpen() && !(names->bof() && names->eof())) {
        names->moveFirst();
        toText(names->field(1), s.DepotTitle);
    }
    if (s.mainWindow) s.mainWindow->setDepotTitle(s.DepotTitle);

    auto& rs = s.data.RsCanShuA;
    if (!rs || !rs->isOpen() || (rs->bof() && rs->eof())) return false;
    rs->moveFirst();

    toWhole(rs->field(2), s.HighPoint);
    toWhole(rs->field(3), s.LowPoint);
    toFlag(rs->field(8), s.YearCurveJoin);

    values::takeUnitType(s, rs->field(9));
    toWhole(rs->field(10), s.OutSensorPos);

    toText(rs->field(11), s.DepotName);
    toFlag(rs->field(12), s.ManualAlarm);

    // The column is read through a bool first, so that RemoteMeasure, an int16, holds 1 or 0 and
    // stays untouched when column 13 cannot be read.
    bool remote = false;
    if (toFlag(rs->field(13), remote)) s.RemoteMeasure = remote ? 1 : 0;

    toWhole(rs->field(15), s.MeasureMode);
    toWhole(rs->field(16), s.HostVersion);
    toSingle(rs->field(17), s.CurveInvalid);
    toWhole(rs->field(14), s.WeatherIndex);
    toWhole(rs->field(18), s.ScheduleMode);
    toText(rs->field(19), s.ScheduleTime);
    toWhole(rs->field(20), s.ScheduleDay);
    toSingle(rs->field(23), s.AlarmMargin);
    toText(rs->field(24), s.Operator);
    toWhole(rs->field(25), s.TextColour);
    toWhole(rs->field(26), s.GraphGradient);
    return true;
}

}  // namespace core
