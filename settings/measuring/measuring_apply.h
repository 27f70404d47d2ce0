// The measuring settings' system part: what its boxes show from the settings
// row, and 应用 with every step in order — the checks, the settings row, the
// unit parameters, the wiring and the cable direction.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/state/shared_state.h"
#include "settings/measuring/unit_wiring.h"

namespace settings::measuring {

inline const QStringList kPortTexts = {QStringLiteral("串口1"), QStringLiteral("串口2"),
                                       QStringLiteral("串口3"), QStringLiteral("串口4")};

// Told after the name of the box left empty: "电阻：您的输入为空".
inline const QString kEmptyEntry = QStringLiteral("您的输入为空");
inline const QString kBadUnitType = QStringLiteral("分机类型只能为512或256!");
inline const QString kBadUnitTypeTitle = QStringLiteral("注意");
inline const QString kWaitOutOfRange = QStringLiteral("输入超出范围");
inline const QString kNotStored = QStringLiteral("检测设置未能保存，数据库未作改动。");

// The boxes of the system part, with their design texts.
struct SystemBoxes {
    int portIndex = 0;  // 串口1; -1 shows no selection
    QString resistance;
    QString waitTime;
    QString outSensorPos = QStringLiteral("1");
    QString unitType = QStringLiteral("512");
    bool hasOutTemp = false, hasOutHum = false;
};

// The boxes filled from the settings row; the design texts without a row.
// A stored port outside 1 to 4 shows no selection.
SystemBoxes systemBoxes(core::SharedState& s);

// Everything 应用 stores, as the window holds it.
struct MeasureEntry {
    SystemBoxes system;
    bool remote = false;      // 远程测温
    int measureMode = 2;      // 1 伪实时测量, 2 实时测量, 3 系统初始化
    int hostVersion = 1;      // 0 Ver6.2, 1 Ver4100-K
    std::optional<int> unit;  // the unit picker's row
    UnitParams params;
    std::optional<int> wiringHouse;  // the 温湿位置 picker's row
    Wiring wiring;
    std::optional<int> directionHouse;  // the 电缆方向 picker's row
    int directionIndex = 0;
};

struct ApplyResult {
    QString message;             // empty: nothing to show
    QString title;               // empty: the application title
    bool clearWaitTime = false;  // the wait time was out of range
    bool settingsRowStored = false;
    bool ventilationFollows = false;  // the apply got to its end
    bool dbFailure = false;           // the message is the database's refusal (kNotStored…)
};

// 应用: the settings row, the unit parameters, the wiring and the cable
// direction in one transaction. A box refused at any step, a failure of the
// file or a row another program changed stores nothing at all and says why
// (a failure in the keeper's words, led by kNotStored); the shared
// recordsets then show the file's rows. UnitPoints, UnitFrameLength and
// OutSensorPos follow the row once it is stored. Without a WenSWz row the
// apply ends after the unit parameters.
ApplyResult applyMeasureSettings(core::SharedState& s, const MeasureEntry& e);

}  // namespace settings::measuring
