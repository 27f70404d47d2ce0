// A demo station in a temp folder, the settings pointed at it, scripted
// message boxes, no registered windows of other subsystems, and a program
// end that only records its code.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <optional>

#include "core/core_windows.h"
#include "core/state/shared_state.h"
#include "core/windows/window_openers.h"
#include "platform/db/connection.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "tools/demo/demo_station.h"

namespace mainwin {

// Runs pending events, then delivers every posted DeferredDelete, so objects queued with
// deleteLater are destroyed before the test looks again.
inline void flushDeletes() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Unloads each form, then flushes the deferred deletes its unloading queued.
inline void unloadAll() {
    using namespace core::forms;
    unloadpassfrm();
    unloadForm8();
    unloadfrmAbout();
    unloadFormjs();
    unloadFormKmsz();
    unloadFormBZ();
    unloadFrmMain();
    unloadForm1();
    flushDeletes();
}

class StationTest : public ::testing::Test {
protected:
    // Clearing overrides before loading keeps a setting overridden in an earlier test from leaking
    // into this one.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        demo::StationOptions o;
        o.days = 3;
        o.passwordIterations = 50;
        demo::writeDemoStation(dir_.path(), o);
        auto& st = platform::Settings::instance();
        st.clearOverrides();
        st.load(dir_.path() + "/orva.ini");
        core::resetShared();
        core::windows::openers().clear();
        // Replaces the real program end: a finished start or a closed main window only stores its
        // exit code in ended.
        core::windows::setProgramEnd([this](int code) { ended = code; });
        platform::setApplicationTitle(QStringLiteral("zedida"));
    }
    // Forms are unloaded while the program-end hook still records into ended; only then is the
    // hook cleared.
    void TearDown() override {
        unloadAll();
        core::windows::setProgramEnd({});
        core::windows::openers().clear();
        core::resetShared();
        platform::Settings::instance().clearOverrides();
    }

    QString stationDir() const { return dir_.path() + "/station"; }
    QString databasePath() const { return stationDir() + "/GrainInfor.mdb"; }
    std::shared_ptr<db::Connection> connect() {
        // Opens the demo database directly with the station's own key, beside whatever the
        // start-up road opened.
        return db::Connection::open(databasePath(), QStringLiteral("5807"));
    }
    QStringList messages() const { return dialogs_.dialogs.texts(); }
    platform::ScriptedDialogs& dialogs() { return dialogs_.dialogs; }

    // Loads the main window as the start-up road does.
    core::Form1& loadMain() {
        auto& f = core::forms::Form1();
        return f;
    }

    // Stays empty unless the program end was called; tests reset it between cases.
    std::optional<int> ended;
    QTemporaryDir dir_;
    platform::ScopedScriptedDialogs dialogs_;
};

}  // namespace mainwin
