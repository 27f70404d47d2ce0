// The demo depot written to a temporary folder, the settings pointed at it
// and the main window shown with the display's windows registered; the
// display's windows, the main window and the openers are let go afterwards.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/core_windows.h"
#include "core/mainwin/Form1.h"
#include "core/windows/window_openers.h"
#include "display/display_windows.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "tests/support/event_pump.h"
#include "tools/demo/demo_station.h"

class DemoDepotWindows : public ::testing::Test {
protected:
    // `lastDay` invalid: the demo's own (yesterday).
    explicit DemoDepotWindows(int days, QDate lastDay = {}) : days_(days), lastDay_(lastDay) {}

    // Runs on the written station before the program opens it.
    virtual void prepareStation() {}

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        demo::StationOptions o;
        o.days = days_;
        if (lastDay_.isValid()) o.lastDay = lastDay_;
        o.passwordIterations = 50;
        demo::writeDemoStation(dir_.path(), o);
        prepareStation();
        auto& st = platform::Settings::instance();
        st.clearOverrides();
        st.load(dir_.path() + "/orva.ini");
        core::resetShared();
        core::windows::openers().clear();
        core::windows::setProgramEnd([](int) {});
        display::registerDisplayWindows();
        form = &core::forms::Form1();
        form->show();
    }
    void TearDown() override {
        display::forms::unloadTcXs();
        display::forms::unloadkuxz();
        core::forms::unloadForm1();
        testsupport::flushDeletes();
        core::windows::setStorehouseViewFactory({});
        core::windows::setProgramEnd({});
        core::windows::openers().clear();
        core::resetShared();
        platform::Settings::instance().clearOverrides();
    }
    QStringList messages() const { return dialogs_.dialogs.texts(); }

    QTemporaryDir dir_;
    platform::ScopedScriptedDialogs dialogs_;
    core::Form1* form = nullptr;

private:
    int days_;
    QDate lastDay_;
};
