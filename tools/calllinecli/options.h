// Command line of calllinecli. Options override the settings in memory only;
// the settings file is never written.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "tools/cli/tool_args.h"

namespace calllinecli {

struct Options {
    std::optional<QString> settingsFile;  // --settings FILE
    std::optional<QString> server;        // --server ADDR (IPv4)
    std::optional<int> port;              // --port N
    std::optional<QString> dialup;        // --dialup none|pppd
    std::optional<QString> line;          // --line NAME
    QString number;                       // --number NUM
    std::optional<QString> acceptFrom;    // --accept-from LIST
    double timeScale = 1.0;               // --time-scale F
    std::optional<double> resetAfter;     // --reset-after S: reset the link S s after LineOk
    std::optional<double> exitAfter;      // --exit-after S: end after S s
    QString command;                      // call, wait, hangup
};

using ParseResult = toolcli::Parsed<Options>;

ParseResult parseArguments(const QStringList& args);
QString usageText();

}  // namespace calllinecli
