// The rows a new storehouse gets in the tables of every subsystem, as the
// layout editor writes them, in column order.
#pragma once

#include <QString>
#include <QVariantList>

namespace config::defaults {

inline constexpr int kSplitterRows = 16;  // BuildType rows of a new storehouse
inline constexpr int kPointsPerSplitter = 15;
inline constexpr int kFans = 8;             // TFCon rows
inline constexpr int kCoordinateRows = 32;  // silo cable markers
inline constexpr int kPlanStep = 10;        // twips between new plan buttons
inline constexpr int kPlanLeft = 200, kPlanTop = 100;

// BuildType row k (1 to 16) of a storehouse with `splitters` splitters.
QVariantList splitterRow(int number, int k, int splitters);
QVariantList storeHouseRow(int number, const QString& name);
// GrainInfo and GrainInfoHS: a batch still in store.
QVariantList grainRow(int number, const QString& name);
QVariantList alarmRow(int number);                  // BaoJinSZ
QVariantList wiringRow(int number);                 // WenSWz, cable direction 1
QVariantList fanRow(int number, int fan);           // TFCon, fan 1 to 8
QVariantList unitParamsRow(int unit);               // CanShuB
QVariantList coordinateRow(int number, int index);  // Coordinate, index 0 to 31

}  // namespace config::defaults
