// The real control against the host-unit simulator over a pty, in one
// process, at a small time scale.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/settings.h"
#include "tests/support/event_pump.h"
#include "tools/zedasim/host_unit_sim.h"
#include "zeda/control.h"

namespace zedatest {

inline QCoreApplication* app() {
    static int argc = 1;
    static char name[] = "test_zeda";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* a = new QCoreApplication(argc, argv);
    return a;
}

struct Event {
    int code;
    int unit;
    bool operator==(const Event&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << "{" << e.code << " unit " << e.unit << "}";
}

using testsupport::pumpFor;
using testsupport::pumpUntil;

class RoundTest : public ::testing::Test {
protected:
    // Small enough for quick rounds. The rounds run over the radio link: its
    // reply time-outs are 20 times the wired ones (an ACK's 10 s is 0.8 s
    // here) and stay ahead of a loaded machine's scheduling, which the wired
    // 0.5 s (40 ms here) does not. A wired exchange runs at kWiredScale, where
    // that 0.5 s is 200 ms.
    static constexpr double kScale = 0.08;
    static constexpr double kWiredScale = 0.4;
    // The time scale and link of this fixture's exchanges; a derived fixture
    // may set others in its constructor, a case before restart().
    double scale = kScale;
    bool wireless = true;

    void SetUp() override {
        app();
        QString error;
        simPtr = std::make_unique<zedasim::HostUnitSim>();
        auto& sim = *simPtr;
        ASSERT_TRUE(sim.open(&error)) << error.toStdString();
        auto& s = platform::Settings::instance();
        s.setOverride(platform::Settings::portKey(1), sim.devicePath());
        s.setOverride(platform::Settings::kTimeScale, scale);
        control = std::make_unique<zeda::ZedaControl>();
        control->setWaitAnswerTime(2);
        control->setWireless(wireless);
        control->connectOnComm(control.get(), [this](int e) {
            events.push_back({e, control->WorkFJ()});
            if (e == zeda::ceDataReceived) {
                common::ByteArray d;
                control->GetData(d);
                data.push_back(
                    QByteArray(reinterpret_cast<const char*>(d.bytes.data()), int(d.bytes.size())));
            }
            if (onEvent) onEvent(e);
        });
    }
    void TearDown() override {
        control.reset();
        simPtr.reset();
        platform::Settings::instance().clearOverrides();
    }
    // A fresh simulator and control for the next case of a table.
    void restart() {
        TearDown();
        events.clear();
        data.clear();
        SetUp();
    }

    // Pumps until an event with one of the codes `finals` has come.
    bool runUntil(std::initializer_list<int> finals, int timeoutMs = 30000) {
        return pumpUntil(
            [&] {
                for (const Event& e : events)
                    for (int f : finals)
                        if (e.code == f) return true;
                return false;
            },
            timeoutMs);
    }
    QByteArray getData() {
        common::ByteArray d;
        control->GetData(d);
        return QByteArray(reinterpret_cast<const char*>(d.bytes.data()), int(d.bytes.size()));
    }

    bool waitFor(int code, int timeoutMs = 30000) {
        return pumpUntil(
            [&] {
                for (const Event& e : events)
                    if (e.code == code) return true;
                return false;
            },
            timeoutMs);
    }
    std::vector<int> codes() const {
        std::vector<int> c;
        for (const Event& e : events) c.push_back(e.code);
        return c;
    }
    // Runs a round over `units` and waits for its final event.
    void gather(const QString& units) {
        control->setFenJiNo(units);
        QString error;
        ASSERT_TRUE(control->DataGather(&error)) << error.toStdString();
        ASSERT_TRUE(pumpUntil([&] {
            for (const Event& e : events)
                if (e.code == zeda::cefinished || e.code == zeda::ceTimeout) return true;
            return false;
        })) << "no final event";
    }

    zedasim::HostUnitSim& sim() { return *simPtr; }
    std::unique_ptr<zedasim::HostUnitSim> simPtr;
    std::unique_ptr<zeda::ZedaControl> control;
    std::vector<Event> events;
    std::vector<QByteArray> data;
    std::function<void(int)> onEvent;
};

inline QByteArray hex(const char* h) {
    return QByteArray::fromHex(h);
}

}  // namespace zedatest
