// The settings windows on a real station, offscreen: the station folder set
// to the station's, the settings windows registered, message boxes scripted.
#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>

#include "core/windows/window_openers.h"
#include "measure/measure_windows.h"
#include "measure/windows/Formjc.h"
#include "platform/settings.h"
#include "settings/settings_windows.h"
#include "settings/windows/CanShuSZ.h"
#include "tests/settings/settings_station.h"
#include "tests/support/event_pump.h"

namespace settings::testing {

// A keeper's choice in a list.
inline void choose(QComboBox* c, int index) {
    c->setCurrentIndex(index);
    emit c->activated(index);
}

// A keeper's typing over what the box held.
inline void type(QLineEdit* t, const QString& text) {
    t->setText(text);
    emit t->textEdited(text);
}

class SettingsWindowTest : public SettingsStation {
protected:
    void SetUp() override {
        auto& st = platform::Settings::instance();
        st.setOverride(platform::Settings::kStationFolder, station.folder());
        st.setOverride(platform::Settings::kDatabaseKey, testsupport::kKey);
        core::windows::openers().clear();
        registerSettingsWindows();
        platform::setApplicationTitle(QStringLiteral("zedida"));
    }
    void TearDown() override {
        forms::unloadCanShuSZ();
        forms::unloadBaoJSZ();
        forms::unloadFrmTQ();
        forms::unloadSheZhiWS();
        measure::forms::unloadFormjc();
        testsupport::flushDeletes();
        core::windows::openers().clear();
        platform::Settings::instance().clearOverrides();
        SettingsStation::TearDown();
    }
    // A window of another subsystem that is built in (it opens nothing here).
    void builtIn(core::windows::WindowId id) {
        core::windows::WindowHooks h;
        h.showModal = [] {};
        h.showModeless = [] {};
        core::windows::openers().registerWindow(id, h);
    }
    QStringList messages() const { return dialogs.dialogs.texts(); }
    void clearMessages() { dialogs.dialogs.messages.clear(); }
    // Loads the measuring settings window; the measurement window it touches
    // may have spoken (an empty depot), which the tests leave aside.
    CanShuSZ& openCanShuSZ() {
        auto& w = forms::CanShuSZ();
        dialogs.dialogs.messages.clear();
        return w;
    }
};

}  // namespace settings::testing
