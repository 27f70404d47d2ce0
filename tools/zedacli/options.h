// Command line of zedacli: options common to every command, the command word
// and the command's own options. Commands are rows of one table (options.cpp)
// with their handlers in main.cpp: gather, init --unit N --table HEX|@FILE,
// check-comm, check-main, check-sub --unit N.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "tools/cli/tool_args.h"

namespace zedacli {

struct Options {
    QString device;                   // --device PATH (required)
    QString units = "1";              // --units LIST: unit numbers 1-32, comma-separated, each once
    int waitSeconds = 4;              // --wait SECONDS: the control's WaitAnswerTime
    bool wireless = false;            // --wireless
    double timeScale = 1.0;           // --time-scale FACTOR
    QString appPath;                  // --app-path DIR (default: the current folder)
    std::optional<double> hangAfter;  // --hang-after SECONDS (wall-clock seconds)
    QString command;                  // gather, init, check-comm, check-main, check-sub
    int unit = 0;                     // --unit N (init, check-sub): 1-32
    QByteArray table;                 // --table HEX|@FILE (init): the address table
};

using ParseResult = toolcli::Parsed<Options>;

ParseResult parseArguments(const QStringList& args);
QString usageText();
QStringList commandNames();

// True when text is a list of unit numbers 1-32 separated by commas, each once.
bool isUnitList(const QString& text);

// The longest a gather round can go without an event: every pause and
// time-out it can pass through before its next event, plus 10 s, in
// protocol seconds (multiply by the time scale for the wall clock).
double gatherSilenceSeconds(int unitCount, int waitSeconds, bool wireless);

// The same for the other commands. For init the frame's time on the line is
// left out: it is real time, never scaled (add lineSeconds after scaling).
double initSilenceSeconds(bool wireless);
double checkSilenceSeconds(const QString& command, bool wireless);
// Seconds the address-table frame of `tableBytes` bytes takes at 9600 baud.
double initLineSeconds(int tableBytes);

// The largest --time-scale. At it the longest quiet stretch of a round
// (gatherSilenceSeconds, wireless: some 650 s) lasts about 8 days, within
// what a timer holds (about 24 days); far above it the scaled milliseconds
// no longer fit one and every time-out would fire at once.
inline constexpr double kMaxTimeScale = 1000;

// The largest --wait: what a timer holds at a time scale of 1 (about 23
// days); the control's own wait is a timer of that many seconds.
inline constexpr int kMaxWaitSeconds = 2000000;

// Longest table the address-table frame carries.
inline constexpr int kMaxTableBytes = 32763;

}  // namespace zedacli
