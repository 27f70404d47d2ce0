// A benchmark's own copy of the large station, opened as the program opens
// its database: the benchmarks change the copy, never the cached station.
#pragma once

#include "bench/bench_main.h"
#include "core/data/data_session.h"
#include "platform/settings.h"

namespace bench {

template <class App>
bool openDatabaseCopy(Program<App>& p, core::DataSession& data) {
    if (!p.openStationCopy()) return false;
    core::OpenDatabase(data, p.copyFolder(), platform::Settings::instance().databaseKey());
    return true;
}

}  // namespace bench
