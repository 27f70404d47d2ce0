/*
 * Loads a host-unit simulator with a station's units and the words each one sends today. The
 * station database named in the platform settings is opened under a check of any log a crash left
 * behind. The payloads, and optionally the host port, are read from it, and the database is closed
 * before the simulator is touched. A failure returns false, with the station's own message or, for
 * other exceptions, the folder and the exception's text.
 */
#include "tools/demorun/station_words.h"

#include <QDate>

#include "core/data/data_session.h"
#include "core/data/station_setup.h"
#include "core/startup/left_log.h"
#include "core/state/shared_state.h"
#include "platform/db/connection.h"
#include "platform/db/db_failure.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "tools/demorun/demo_payloads.h"
#include "tools/zedasim/host_unit_sim.h"

namespace demorun {

bool useStationWords(zedasim::HostUnitSim& sim, const QString& folder, QString* error,
                     int* hostPort) {
    const auto& settings = platform::Settings::instance();
    platform::ScopedScriptedDialogs quiet;  // a lookup's message must not pop up here
    core::SharedState& s = core::shared();
    try {
        if (const QString taken = core::databaseNameTaken(settings.stationFolder());
            !taken.isEmpty()) {
            if (error) *error = taken;
            return false;
        }
        // Opened before the station: a log a crash left must be the file's own.
        const QString refusal = core::startup::openWithLeftLogCheck(
            settings.stationFolder(), settings.databaseKey(),
            [&] { core::OpenDatabase(s.data, settings.stationFolder(), settings.databaseKey()); });
        if (!refusal.isEmpty()) {
            if (error) *error = refusal;
            return false;
        }
        // The payloads and the port are read while the database is open, so they must come before
        // CloseDatabase.
        const auto payloads = stationPayloads(s, QDate::currentDate());
        if (hostPort)
            *hostPort = s.data.MainDataEnv->conn->scalar("SELECT Comm FROM CanShuA").toInt();
        core::CloseDatabase(s.data);
        sim.setUnits(payloads.keys());
        for (auto it = payloads.cbegin(); it != payloads.cend(); ++it)
            sim.setUnitWords(it.key(), it.value());
        return true;
    } catch (const db::DbError& e) {
        // In the station's words, the file named: as its start tells it.
        if (error) *error = db::failureText(e);
        return false;
    } catch (const std::exception& e) {
        if (error) *error = QStringLiteral("%1: %2").arg(folder, QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace demorun
