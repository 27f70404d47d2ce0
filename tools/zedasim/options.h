// zedasim's command line, read and checked whole before anything is made. A
// value that would set nothing or something else than it says (an empty list
// item or value, a unit given twice, a unit outside 1 to 32, a count of 0, a
// negative delay) is a usage error naming the option and the value.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "tools/cli/tool_args.h"

namespace zedasim {

class HostUnitSim;

// What one option does to the simulator: either a station folder to take the
// units and readings of, or a change of the simulator's setup.
struct Step {
    QString station;  // --station FOLDER; `apply` is empty then
    std::function<void(HostUnitSim&)> apply;
};

struct Options {
    QString link;  // --link PATH
    bool verbose = false;
    // In the order given: --station sets the units, a later --units changes them.
    QList<Step> steps;
};

using ParseResult = toolcli::Parsed<Options>;

ParseResult parseArguments(const QStringList& args);
QString usageText();

}  // namespace zedasim
