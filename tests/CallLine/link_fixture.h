// Controls linked over loopback with the dial-up backend `none`: every
// fixture points the caller at 127.0.0.1 and a free port above 1024, and
// runs the ticks at a small time scale.
#pragma once

#include <gtest/gtest.h>

#include <QTcpServer>
#include <memory>

#include "CallLine/dialup/none_backend.h"
#include "CallLine/line_engine.h"
#include "CallLine/line_settings.h"
#include "platform/settings.h"
#include "tests/support/event_pump.h"

namespace calllinetest {

// A loopback port nobody listens on (taken and given back at once).
inline int freePort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// One control with its event counts.
struct Side {
    std::unique_ptr<tarvisol::LineEngine> engine;
    int ok = 0;
    int err = 0;

    Side() { make(); }
    void make() {
        engine = std::make_unique<tarvisol::LineEngine>();
        ok = err = 0;
        engine->setBackend(std::make_unique<tarvisol::NoneBackend>());
        engine->raiseLineOk = [this] { ++ok; };
        engine->raiseLineErr = [this] { ++err; };
    }
    tarvisol::LineEngine* operator->() { return engine.get(); }
    tarvisol::LineSocket::State state() const { return engine->socket().state(); }
};

struct LinkFixture : ::testing::Test {
    static constexpr double kScale = 0.01;  // a tick of 20 ms

    void SetUp() override {
        auto& s = platform::Settings::instance();
        s.clearOverrides();
        port = freePort();
        s.setOverride(tarvisol::kServerAddressKey, "127.0.0.1");
        s.setOverride(tarvisol::kPortKey, port);
        s.setOverride(tarvisol::kDialUpKey, "none");
        s.setOverride(platform::Settings::kTimeScale, kScale);
    }
    void TearDown() override { platform::Settings::instance().clearOverrides(); }

    static int tickMs() { return int(tarvisol::kTickSeconds * 1000 * kScale); }

    // The answerer listening and the caller linked to it.
    void link(Side& caller, Side& answerer) {
        answerer->WaitLine();
        ASSERT_TRUE(testsupport::pumpUntil(
            [&] { return answerer.state() == tarvisol::LineSocket::Listening; }));
        caller->CallLin();
        ASSERT_TRUE(testsupport::pumpUntil([&] { return caller.ok == 1 && answerer.ok == 1; }));
    }

    int port = 0;
};

}  // namespace calllinetest
