// The demo's simulated units must send what the station can decode: every
// unit wired in the demo depot gets a payload that decodes without a message,
// with today's model readings at the storehouses' points.
#include <gtest/gtest.h>
#include <QProcess>
#include <QTemporaryDir>

#include "core/data/data_session.h"
#include "core/state/shared_state.h"
#include "measure/decode/unit_decoder.h"
#include "measure/decode/unit_payload.h"
#include "measure/decode/wiring_loader.h"
#include "platform/settings.h"
#include "tools/demo/demo_station.h"
#include "tools/demorun/demo_payloads.h"

TEST(DemoPayloads, EveryWiredUnitDecodesCleanly) {
    QTemporaryDir dir;
    demo::StationOptions o;
    o.days = 2;
    o.passwordIterations = 10;
    demo::writeDemoStation(dir.path(), o);
    auto& settings = platform::Settings::instance();
    settings.load(dir.filePath("orva.ini"));

    core::resetShared();
    core::SharedState& s = core::shared();
    core::OpenDatabase(s.data, settings.stationFolder(), settings.databaseKey());
    const auto payloads = demorun::stationPayloads(s, QDate(2024, 7, 15));
    ASSERT_FALSE(payloads.isEmpty());
    for (auto it = payloads.cbegin(); it != payloads.cend(); ++it) {
        const measure::DepotWiring w = measure::loadDepotWiring(s, it.key());
        const std::vector<quint16> words(it.value().begin(), it.value().end());
        const auto bytes = measure::wordsToBytes(words);
        const auto out = measure::DecodeUnitData(bytes, it.key(), w);
        EXPECT_EQ(out.status, measure::DecodeStatus::Ok) << it.key() << out.message.toStdString();
        // Grain temperatures in a plausible range, most points valid.
        int valid = 0, points = 0;
        for (size_t k = size_t(2 * out.data.envChannels); k < out.data.values.size(); ++k, ++points)
            if (out.data.values[k] > -30.f && out.data.values[k] < 60.f) ++valid;
        EXPECT_GT(points, 0);
        EXPECT_GT(valid * 10, points * 8) << "unit " << it.key();
    }
    core::CloseDatabase(s.data);
    core::resetShared();
}

// The simulator program serves a station folder's units: zedacli gathers
// every unit of the demo depot and gets one data frame per unit.
TEST(DemoPayloads, SimulatorServesTheStationFolderToZedacli) {
    QTemporaryDir dir;
    demo::StationOptions o;
    o.days = 1;
    o.passwordIterations = 10;
    demo::writeDemoStation(dir.path(), o);

    const QString bin = QStringLiteral(ORVA_BINARY_DIR "/bin/");
    QProcess sim;
    sim.start(bin + "zedasim", {"--station", dir.path()});
    ASSERT_TRUE(sim.waitForStarted(10000));
    ASSERT_TRUE(sim.waitForReadyRead(20000));
    const QString device = QString::fromUtf8(sim.readLine()).trimmed();
    ASSERT_TRUE(device.startsWith("/dev/")) << device.toStdString();

    QProcess cli;
    // Over the radio link: its reply time-outs stay ahead of a loaded
    // machine's scheduling, where the wired link's (50 ms here) do not.
    cli.start(bin + "zedacli", {"--device", device, "--units", "1,2,3", "--wait", "1",
                                "--time-scale", "0.1", "--wireless", "gather"});
    ASSERT_TRUE(cli.waitForFinished(120000));
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    EXPECT_EQ(cli.exitCode(), 0) << out.toStdString();
    EXPECT_EQ(out.count(QStringLiteral("event 66 ceDataReceived")), 3) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("event 88 cefinished"))) << out.toStdString();
    sim.kill();
    sim.waitForFinished(5000);
}
