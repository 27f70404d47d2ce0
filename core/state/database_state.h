// Shared state, section "Database".
#pragma once

#include <memory>

#include "core/data/data_session.h"

namespace core {

struct ReportDataEnvironment;  // the report session; defined by the reports

struct DatabaseState {
    DataSession data;  // MainDataEnv and the shared recordsets
    std::shared_ptr<ReportDataEnvironment> ReportDataEnv;
    RecordsetPtr RsSplitterPoints;
};

}  // namespace core
