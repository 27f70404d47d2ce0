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
    std::optional<QString> server;        // --server ADDR (IPv4, as the peer list reads one)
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

// The longest --reset-after and --exit-after: their milliseconds must fit a
// timer's interval (about 24.8 days).
inline constexpr int kMaxSeconds = 2000000;

using ParseResult = toolcli::Parsed<Options>;

ParseResult parseArguments(const QStringList& args);
QString usageText();

}  // namespace calllinecli
