// The measurement window offscreen against the real control (loaded by its
// ProgID), the host-unit simulator on a pty and a real station database:
// five storehouses on four units, and what each delivering unit sent.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMap>
#include <QTest>
#include <functional>
#include <vector>

#include "core/data/temperature_blob.h"
#include "core/state/shared_state.h"
#include "core/windows/window_openers.h"
#include "measure/decode/unit_payload.h"
#include "measure/decode/wiring_loader.h"
#include "measure/decode/word_converters.h"
#include "measure/measure_windows.h"
#include "measure/windows/Formjc.h"
#include "platform/dialogs.h"
#include "tests/support/event_pump.h"
#include "tests/support/simulated_station.h"
#include "tools/zedasim/host_unit_sim.h"

namespace roundwindow {

using namespace measure;
using core::readTemperatureBlob;
using testsupport::houseRow;
using testsupport::SimulatedStation;
using testsupport::Station;

// The round's list of storehouses not stored, as the keeper reads it: those
// never delivered (or kept out before any write) are named alone; a list
// with a row that failed as it was written is headed as the failed write.
inline QString notStoredList(const QStringList& entries) {
    return QStringLiteral("未能存储的仓房：") + entries.join(QStringLiteral("、"));
}
inline QString unwrittenList(const QStringList& entries) {
    return QStringLiteral("写入TestData数据表错误\n") + notStoredList(entries);
}
// The fixture's storehouses whose units never deliver, as the list names them.
inline const QString kAbsentUnit3 = QStringLiteral("北仓（3号分机不可用）");
inline const QString kChecksumUnit4 = QStringLiteral("中仓（接收数据校验错）");
inline const QString kDataErrorUnit4 = QStringLiteral("中仓（数据采集不完全,可能是通讯干挠）");
// What ends a round that ran through: "检测完毕！", or the list in its place.
inline bool endOfRound(const QString& text) {
    return text == QStringLiteral("检测完毕！") || text.startsWith(notStoredList({})) ||
           text.startsWith(unwrittenList({}));
}

// A round takes some 7 s here; the waits leave room for a machine many times slower.
inline bool pumpUntil(const std::function<bool()>& pred, int timeoutMs = 180000) {
    return testsupport::pumpUntil(pred, timeoutMs);
}

inline std::int16_t tenths(float c) {
    return isInvalid(c) ? 32767 : std::int16_t(std::lround(c * 10));
}

class RoundWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Unit 1: two flat storehouses sharing the outside sensor. Unit 2: a
        // silo. Unit 3: absent. Unit 4: answers every data request with a
        // bad checksum. Over the radio link: its reply time-outs (10 s, 0.8 s
        // at the test's time scale) stay ahead of a loaded machine's
        // scheduling, where the wired link's 0.5 s (40 ms) does not.
        st.addHouse(houseRow(1, "东仓", 1, 2, 3, 4, 1, 2));
        st.addHouse(houseRow(2, "西仓", 1, 1, 3, 6, 1, 3));
        demo::HouseSpec silo = houseRow(3, "筒仓", 2, 1, 6, 5, 0, 1);
        silo.silo = true;
        st.addHouse(silo);
        st.addHouse(houseRow(4, "北仓", 3, 1, 2, 3, 0, 1));
        st.addHouse(houseRow(5, "中仓", 4, 1, 2, 3, 0, 1));
        st.exec("UPDATE CanShuA SET WaitTime = 4, Comm = 1, wireless = 1, WeatherIndex = 0");

        ASSERT_TRUE(env.start());
        core::SharedState& s = core::shared();
        s.MeasureKind = 1;
        s.Operator = QStringLiteral("值班员");
        s.DepotName = QStringLiteral("示范粮库");
        for (int unit : {1, 2}) {
            const DepotWiring w = loadDepotWiring(s, unit);
            UnitReadings r;
            for (int q = 0; q < CountEnvChannels(w, unit); ++q)
                r.env.push_back({10.0f + unit + q, 50.0f + q});
            for (int h : housesOnUnit(w, unit))
                for (int k = 0; k < 200; ++k)
                    r.points[h].push_back(k % 17 == 5 ? kInvalid : 12.0f + h + (k % 23) / 10.0f);
            sent[unit] = r;
            const auto words = unitPayloadWords(w, unit, r);
            sim.setUnitWords(unit, QVector<quint16>(words.begin(), words.end()));
        }
        sim.setUnits({1, 2, 4});
        sim.unit(4).corruptRequests = 99;
        registerMeasureWindows();
    }
    void TearDown() override {
        forms::unloadFormjc();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::windows::openers().unregisterWindow(core::windows::WindowId::Formjc);
        env.stop();
    }

    // One manual run from the click to its end ("检测完毕！" or the list in
    // its place: units 3 and 4 store nothing); the end's text.
    QString Run() {
        Formjc& w = forms::Formjc();
        w.show();
        const int before = int(dialogs.dialogs.messages.size());
        QTest::mouseClick(w.Testcom, Qt::LeftButton);
        QString end;
        EXPECT_TRUE(pumpUntil([&] {
            for (const QString& t : dialogs.dialogs.texts().mid(before))
                if (endOfRound(t)) end = t;
            return !end.isEmpty();
        })) << dialogs.dialogs.texts().join(" | ").toStdString();
        return end;
    }

    std::vector<std::vector<std::int16_t>> storedBlobs(int houseNo) {
        std::vector<std::vector<std::int16_t>> out;
        for (const auto& r : st.connect()->query(
                 "SELECT TemperatureSet FROM TestData WHERE HouseNo = ? ORDER BY TestDate",
                 {houseNo}))
            out.push_back(readTemperatureBlob(r[0].toByteArray(), 512));
        return out;
    }

    void expectStoredAsSent(int houseNo, int unit) {
        const auto blobs = storedBlobs(houseNo);
        ASSERT_FALSE(blobs.empty()) << "storehouse " << houseNo;
        const DepotWiring w = loadDepotWiring(core::shared(), unit);
        int n = 0;
        for (const auto& e : BuildSplitterTable(w, unit))
            if (e.houseNo == houseNo) n += e.fxqDs;
        const std::vector<float>& pts = sent[unit].points[houseNo];
        for (int k = 0; k < 512; ++k)
            ASSERT_EQ(blobs.back()[k], k < n ? tenths(pts[k]) : 32767)
                << "storehouse " << houseNo << " slot " << k;
    }

    SimulatedStation env;
    Station& st = env.station;
    zedasim::HostUnitSim& sim = env.units;
    platform::ScopedScriptedDialogs dialogs;
    QMap<int, UnitReadings> sent;
};

}  // namespace roundwindow
