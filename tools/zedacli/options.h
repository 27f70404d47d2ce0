// Command line of zedacli: options common to every command, the command word
// and the command's own options. Commands are rows of one table, so a new one
// (init --unit N --table HEX|@FILE, check-comm, check-main, check-sub --unit N)
// is a row and its handler.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zedacli {

struct Options {
    QString device;          // --device PATH (required)
    QString units = "1";     // --units LIST: unit numbers 1-32, comma-separated
    int waitSeconds = 4;     // --wait SECONDS: the control's WaitAnswerTime
    bool wireless = false;   // --wireless
    double timeScale = 1.0;  // --time-scale FACTOR
    QString appPath;         // --app-path DIR (default: the current folder)
    std::optional<double> hangAfter;  // --hang-after SECONDS (wall-clock seconds)
    QString command;         // gather, ...
};

struct ParseResult {
    std::optional<Options> options;
    QString error;  // set when options is empty: a usage error
};

ParseResult parseArguments(const QStringList& args);
QString usageText();
QStringList commandNames();

// True when text is a list of unit numbers 1-32 separated by commas.
bool isUnitList(const QString& text);

// The longest a gather round can go without an event: every pause and
// time-out it can pass through before its next event, plus 10 s, in
// protocol seconds (multiply by the time scale for the wall clock).
double gatherSilenceSeconds(int unitCount, int waitSeconds, bool wireless);

}  // namespace zedacli
