// The station's shared state: every value the windows hand each other, under
// the names the whole program uses, in one object. Nothing else is global.
// Everything runs on the user-interface thread; a caller that waits (and so
// lets other events run) must not rely on a value keeping it across the wait.
//
// Units: readings are tenths of a degree Celsius, 32767 = invalid point.
// Flags of the original station (-1/0) are bool here.
#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/data/data_session.h"
#include "core/state/growing_array.h"

namespace core {

class MainWindowView;
struct ReportDataEnvironment;  // the report session; defined by the reports

constexpr int kPointSlots = 601;  // PointTemps / OldPointTemps: indexes 0 to 600
constexpr std::int16_t kInvalidReading = 32767;

using Readings = std::array<std::int16_t, kPointSlots>;

// LayerStats(0 to 8, 0 to 2): per layer k the highest reading, the lowest and
// the point index of the highest. Laid out column by column, so the flat form
// [k], [9 + k], [18 + k] reaches the same three values.
struct LayerStatsTable {
    static constexpr int kLayers = 9;
    std::array<std::int16_t, 27> flat{};

    std::int16_t& operator[](int i) { return flat.at(static_cast<size_t>(i)); }
    std::int16_t operator[](int i) const { return flat.at(static_cast<size_t>(i)); }
    // which: 0 highest, 1 lowest, 2 index of the highest.
    std::int16_t& at(int layer, int which) { return (*this)[layer + kLayers * which]; }
    std::int16_t at(int layer, int which) const { return (*this)[layer + kLayers * which]; }
    std::int16_t& highest(int layer) { return at(layer, 0); }
    std::int16_t& lowest(int layer) { return at(layer, 1); }
    std::int16_t& indexOfHighest(int layer) { return at(layer, 2); }
};

// The 428-byte header of a layout file as read (numbers little-endian).
struct LayoutHeaderRecord {
    QByteArray raw;                  // the 428 bytes as they stand in the file
    std::int16_t length = 0;         // +4 "长/圈数": cable rows (flat) or rings (silo)
    std::int16_t width = 0;          // +6 "宽/电缆数": cables per row, or cables
    std::int16_t height = 0;         // +8 "高/层数": points per cable
    std::int16_t unitNo = 0;         // +10, also LayoutUnitNo
    std::int16_t splitterCount = 0;  // +12, also LayoutSplitterCount
    std::int16_t direction = 0;      // +16 cable-direction code 0 to 3
    QString text;                    // +28, 400 bytes of GBK text, unused
};

// One 10-byte splitter record of a layout file.
struct LayoutSplitterRecord {
    std::int16_t number = 0;  // +0 the splitter's own number (FxqHao)
    std::int16_t line = 0;    // +6 FxqZh, 0 or 1
    std::int16_t cables = 0;  // +8 cables on the splitter
};

// Fan switches of one storehouse: index 1 to 8 (0 unused).
using FanSwitches = std::array<std::uint8_t, 9>;

struct SharedState {
    SharedState() = default;
    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;

    // The main window, when one is up (not owned).
    MainWindowView* mainWindow = nullptr;

    // A. Current storehouse and measurement
    std::int16_t CurHouseNo = 0;
    QString CurHouseName;
    std::int16_t CurHouseKind = 0;  // 0 flat, 1 silo, 2 other
    QString CurTestTime;            // "yyyy年MM月dd日 hh:mm:ss"
    std::int16_t CurTestYear = 0, CurTestMonth = 0;
    QString CurYearMonth;  // "yyyy年MM月"
    std::int16_t MonthTestCount = 0;
    QString ChosenTestTime;
    std::int16_t PickedHouseNo = 0;
    QString PickedHouseName;
    QStringList YearMonthList, MonthTimeList;
    QString SiloWeather;

    // B. Geometry of the current storehouse (LoadHouseGeometry)
    int RowCount = 0;  // BudianLong: cable rows (flat) or size class (silo)
    int ColCount = 0;  // BudianWidth: cables per row, or cables of a silo
    std::uint8_t LayerCount = 0;
    std::uint8_t SplitterCount = 0;
    std::uint8_t CableOrientation = 0;  // 1 to 4
    std::int16_t CurLayer = 0;
    double HouseLength = 0, HouseWidth = 0;  // metres
    float HouseHeight = 0;

    // C. Readings
    Readings PointTemps{};     // the shown measurement
    Readings OldPointTemps{};  // a stored measurement that is not shown
    std::int32_t GrainAverage = 0;
    LayerStatsTable LayerStats;
    std::array<std::int16_t, 3> AlarmStats{};  // alarm temperature, allowed, counted
    std::uint8_t AlarmLevel = 0;               // 0 no valid point, 1 normal, 2 alarm

    // D. Comparison of two measurements
    bool CompareMode = false;
    QString CompareTime1, CompareTime2;
    std::vector<std::int16_t> CompareTemps1, CompareTemps2, DiffTemps;  // one per point slot
    std::array<QString, 4> AmbientValues1, AmbientValues2, AmbientDiffs;
    std::int16_t SiloCompare = 0;

    // E. Settings (copied from CanShuA at start-up, see CopySettings)
    std::int16_t HighPoint = 0, LowPoint = 0;
    bool YearCurveJoin = false;
    std::int16_t UnitPoints = 0;  // 512 or 256
    int UnitFrameLength = 0;      // 2 × UnitPoints + 32, 288 for the setting 255
    std::uint8_t OutSensorPos = 0;
    QString DepotName;  // base name of the depot-plan picture
    bool ManualAlarm = false;
    std::int16_t RemoteMeasure = 0;  // 1 remote, 0 local
    std::int16_t WeatherIndex = 0;
    std::int16_t MeasureMode = 0;
    std::int16_t HostVersion = 0;
    float CurveInvalid = 0;
    std::int16_t ScheduleMode = 0;
    QString ScheduleTime;
    std::int16_t ScheduleDay = 0;
    float AlarmMargin = 0;
    QString Operator;
    std::int16_t TextColour = 0, GraphGradient = 0;
    QString DepotTitle;
    std::int16_t MeasureKind = 1;  // 1 temperature measurement, 2 resistance check

    // F. Main window and views
    std::int16_t MainViewState = 0;
    std::int16_t CurveMode = 4;
    int PickRow = 0, PickCol = 0;
    std::int16_t PickLayer = 0;
    double PickLength = 0, PickWidth = 0;
    std::int16_t PickDepth = 0;
    std::vector<QPixmap> ViewPictures, ViewPicturesDown;  // 0 to 18 once loaded
    std::int16_t SubstituteHighReadings = 0;
    bool AutoMeasure = false;
    std::int16_t AutoStopped = 0;

    // G. Function passwords and backup
    std::int16_t PasswordTarget = 0;
    std::int16_t BackupMode = 0;

    // H. Ventilation (indexed by storehouse number from 1)
    std::int16_t VentCommand = 0;
    GrowingArray<FanSwitches> FanStates{1, 50};
    GrowingArray<std::int16_t> Ventilating{1, 50};
    GrowingArray<std::int16_t> VentRequested{1, 50};

    // I. Measurement run
    GrowingArray<std::int16_t> RunSelection{1, 32};     // per plan button: 1 selected, 2 not
    GrowingArray<std::int16_t> RunHouseNumbers{1, 50};  // per plan button
    std::int16_t LastRunUnit = 0;
    std::int16_t AutoRunCount = 0;
    std::int16_t MultiSave = 0;
    float CachedOutTemp = 0, CachedOutHum = 0;
    // Unit 1 has given an outside pair since start-up; until then the rows
    // store the "not measured" marker 3276.6 instead of the pair.
    bool OutsideMeasured = false;

    // J. Database
    DataSession data;  // MainDataEnv and the shared recordsets
    std::shared_ptr<ReportDataEnvironment> ReportDataEnv;
    RecordsetPtr RsSplitterPoints;

    // K. Reports
    std::int16_t ReportHouseNo = 0;
    QString ReportDate;

    // L. Layout file just read (ReadLayoutFile)
    QString LayoutTitle;
    LayoutHeaderRecord LayoutHeader;
    std::int16_t LayoutUnitNo = 0;
    std::int16_t LayoutSplitterCount = 0;
    std::vector<LayoutSplitterRecord> LayoutSplitters;  // record i at [i - 1]

    // M. Grain records
    std::int16_t GrainHouseNo = 0;
    QString OutDate;                // "yyyy-MM-dd", "" when the date dialog was cancelled
    QString& PickedDate = OutDate;  // the grain-record windows' name for it
};

// The one instance, created on first use.
SharedState& shared();
// Tests: drops the instance (closing what its session held) and starts afresh.
void resetShared();

// The main window's load: ventilation cleared, MeasureKind 1, MainViewState 0,
// CurveMode 4 (before CopySettings).
void ResetStartUpValues(SharedState& s);

}  // namespace core
