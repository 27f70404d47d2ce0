// Every window the program registers, loaded on the demo depot while a
// storehouse's latest measurement is shown: each label, edit line and combo
// box shows its whole text within its control, as Qt draws it
// (tests/support/drawn_text.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "backup/backup_windows.h"
#include "backup/windows/FrmSChuL.h"
#include "backup/windows/dattomdb.h"
#include "backup/windows/mdbtodat.h"
#include "compare/compare_windows.h"
#include "compare/windows/Formdbxz.h"
#include "compare/windows/Formxsdb.h"
#include "config/config_windows.h"
#include "config/windows/Form10.h"
#include "config/windows/Form13.h"
#include "config/windows/Form3.h"
#include "config/windows/Form4.h"
#include "config/windows/FormLChuCang.h"
#include "config/windows/FormLQXX.h"
#include "config/windows/FrmCk.h"
#include "config/windows/FrmWZ.h"
#include "core/core_windows.h"
#include "core/state/shared_state.h"
#include "curves/curves_windows.h"
#include "curves/windows/SJfx.h"
#include "curves/windows/frmqx.h"
#include "display/display_windows.h"
#include "display/windows/TcXs.h"
#include "display/windows/kuxz.h"
#include "measure/measure_windows.h"
#include "measure/windows/FormDebug.h"
#include "measure/windows/FormDoctor.h"
#include "measure/windows/FormInit.h"
#include "measure/windows/Formjc.h"
#include "measure/windows/frmProperties.h"
#include "measure/windows/frmTerminal.h"
#include "reports/reports_windows.h"
#include "reports/summary/summary_report.h"
#include "reports/windows/CWPrint.h"
#include "reports/windows/Form11.h"
#include "reports/windows/Form12.h"
#include "reports/windows/Form14.h"
#include "settings/settings_windows.h"
#include "settings/windows/BaoJSZ.h"
#include "settings/windows/CanShuSZ.h"
#include "settings/windows/Form2.h"
#include "settings/windows/FormGw.h"
#include "settings/windows/FrmTQ.h"
#include "settings/windows/SheZhiWS.h"
#include "tests/display/windows/demo_depot_windows.h"
#include "tests/support/drawn_text.h"
#include "ventilation/ventilation_windows.h"
#include "ventilation/windows/FormTFJZT.h"
#include "ventilation/windows/FrmTF.h"

namespace {

using core::windows::WindowId;

struct WindowRow {
    WindowId id;
    std::function<QWidget&()> touch;  // empty: the window is painted pages, not controls
    std::function<void()> unload;
    std::function<void(QWidget&)> prepare = {};  // what the keeper did before it shows
};

template <class W>
std::function<void(QWidget&)> then(std::function<void(W&)> f) {
    return [f](QWidget& w) { f(static_cast<W&>(w)); };
}

const std::vector<WindowRow>& windowTable() {
    static const std::vector<WindowRow> rows = {
        {WindowId::Formjc, []() -> QWidget& { return measure::forms::Formjc(); },
         measure::forms::unloadFormjc},
        {WindowId::FormInit, []() -> QWidget& { return measure::forms::FormInit(); },
         measure::forms::unloadFormInit},
        {WindowId::kuxz, []() -> QWidget& { return display::forms::kuxz(); },
         display::forms::unloadkuxz},
        {WindowId::frmqx, []() -> QWidget& { return curves::forms::frmqx(); },
         curves::forms::unloadfrmqx},
        {WindowId::SJfx, []() -> QWidget& { return curves::forms::SJfx(); },
         curves::forms::unloadSJfx},
        {WindowId::Formdbxz, []() -> QWidget& { return compare::forms::Formdbxz(); },
         compare::forms::unloadFormdbxz},
        {WindowId::FrmCk, []() -> QWidget& { return config::forms::FrmCk(); },
         config::forms::unloadFrmCk},
        {WindowId::FrmWZ, []() -> QWidget& { return config::forms::FrmWZ(); },
         config::forms::unloadFrmWZ},
        {WindowId::FrmSChuL, []() -> QWidget& { return backup::forms::FrmSChuL(); },
         backup::forms::unloadFrmSChuL},
        // The month file's writer and reader as they first show, before their
        // one tick does the work.
        {WindowId::mdbtodat, []() -> QWidget& { return backup::forms::mdbtodat(); },
         backup::forms::unloadmdbtodat,
         then<backup::mdbtodat>([](backup::mdbtodat& w) { w.Timer1.stop(); })},
        {WindowId::dattomdb, []() -> QWidget& { return backup::forms::dattomdb(); },
         backup::forms::unloaddattomdb,
         then<backup::dattomdb>([](backup::dattomdb& w) { w.Timer1.stop(); })},
        {WindowId::SheZhiWS, []() -> QWidget& { return settings::forms::SheZhiWS(); },
         settings::forms::unloadSheZhiWS},
        {WindowId::Form2, []() -> QWidget& { return settings::forms::Form2(); },
         settings::forms::unloadForm2},
        // The high points of the storehouse the alarm analysis shows.
        {WindowId::FormGw,
         []() -> QWidget& {
             settings::forms::FormGwSlot().variables().alarm = &settings::forms::Form2();
             return settings::forms::FormGw();
         },
         [] {
             settings::forms::unloadFormGw();
             settings::forms::unloadForm2();
         }},
        {WindowId::Form3, []() -> QWidget& { return config::forms::Form3(); },
         config::forms::unloadForm3},
        {WindowId::Form9, []() -> QWidget& { return core::forms::Form9(); },
         core::forms::unloadForm9,
         then<core::Form9>([](core::Form9& w) { w.start(QStringLiteral("一号仓")); })},
        {WindowId::Form4, []() -> QWidget& { return config::forms::Form4(); },
         config::forms::unloadForm4},
        {WindowId::CanShuSZ, []() -> QWidget& { return settings::forms::CanShuSZ(); },
         settings::forms::unloadCanShuSZ},
        {WindowId::CWPrint, []() -> QWidget& { return reports::forms::CWPrint(); },
         reports::forms::unloadCWPrint},
        {WindowId::Form12, []() -> QWidget& { return reports::forms::Form12(); },
         reports::forms::unloadForm12},
        // The summary of the demo's last day, over its date picker.
        {WindowId::Form11,
         []() -> QWidget& {
             const QDate day = QDate::currentDate().addDays(-1);
             reports::forms::Form11Slot().variables() = {
                 {day.toString(QStringLiteral("yyyy-MM-dd")), day}, &reports::forms::Form12()};
             return reports::forms::Form11();
         },
         [] {
             reports::forms::unloadForm11();
             reports::forms::unloadForm12();
         }},
        // The report layouts show pages painted by the report engine.
        {WindowId::DataRnew, {}, {}},
        {WindowId::DataRlen10, {}, {}},
        {WindowId::DataRlen13, {}, {}},
        {WindowId::DataRlen16, {}, {}},
        {WindowId::DataRC3, {}, {}},
        {WindowId::DataRC4, {}, {}},
        {WindowId::TcXs, []() -> QWidget& { return display::forms::TcXs(); },
         display::forms::unloadTcXs},
        {WindowId::Formxsdb, []() -> QWidget& { return compare::forms::Formxsdb(); },
         compare::forms::unloadFormxsdb},
        {WindowId::Form13, []() -> QWidget& { return config::forms::Form13(); },
         config::forms::unloadForm13,
         then<config::Form13>([](config::Form13& w) { w.Display(1, 1); })},
        {WindowId::FormLQXX,
         []() -> QWidget& {
             core::shared().GrainHouseNo = 1;
             return config::forms::FormLQXX();
         },
         config::forms::unloadFormLQXX},
        {WindowId::FormLChuCang, []() -> QWidget& { return config::forms::FormLChuCang(); },
         config::forms::unloadFormLChuCang},
        {WindowId::Form14, []() -> QWidget& { return reports::forms::Form14(); },
         reports::forms::unloadForm14},
        {WindowId::passfrm,
         []() -> QWidget& {
             core::shared().PasswordTarget = 1;
             return core::forms::passfrm();
         },
         core::forms::unloadpassfrm},
        {WindowId::Form8, []() -> QWidget& { return core::forms::Form8(); },
         core::forms::unloadForm8},
        {WindowId::frmAbout, []() -> QWidget& { return core::forms::frmAbout(); },
         core::forms::unloadfrmAbout},
        {WindowId::Formjs, []() -> QWidget& { return core::forms::Formjs(); },
         core::forms::unloadFormjs},
        {WindowId::FormKmsz, []() -> QWidget& { return core::forms::FormKmsz(); },
         core::forms::unloadFormKmsz},
        // The legend as the measurement window fills it for its longest texts.
        {WindowId::FormBZ,
         []() -> QWidget& {
             measure::forms::Formjc().Image1_Click(6);
             return core::forms::FormBZ();
         },
         [] {
             core::forms::unloadFormBZ();
             measure::forms::unloadFormjc();
         }},
        {WindowId::FormDoctor, []() -> QWidget& { return measure::forms::FormDoctor(); },
         measure::forms::unloadFormDoctor},
        {WindowId::Form10, []() -> QWidget& { return config::forms::Form10(); },
         config::forms::unloadForm10},
        {WindowId::BaoJSZ, []() -> QWidget& { return settings::forms::BaoJSZ(); },
         settings::forms::unloadBaoJSZ},
        {WindowId::FrmTF, []() -> QWidget& { return ventilation::forms::FrmTF(); },
         ventilation::forms::unloadFrmTF},
        {WindowId::FormTFJZT, []() -> QWidget& { return ventilation::forms::FormTFJZT(); },
         ventilation::forms::unloadFormTFJZT},
        {WindowId::FrmTQ, []() -> QWidget& { return settings::forms::FrmTQ(); },
         settings::forms::unloadFrmTQ},
        {WindowId::frmTerminal, []() -> QWidget& { return measure::forms::frmTerminal(); },
         measure::forms::unloadfrmTerminal},
        // The port settings over the modem terminal they belong to.
        {WindowId::frmProperties,
         []() -> QWidget& {
             measure::frmTerminal& t = measure::forms::frmTerminal();
             measure::forms::frmPropertiesSlot().variables() = {&t.MSComm1, &t};
             return measure::forms::frmProperties();
         },
         [] {
             measure::forms::unloadfrmProperties();
             measure::forms::unloadfrmTerminal();
         }},
        {WindowId::FormDebug, []() -> QWidget& { return measure::forms::FormDebug(); },
         measure::forms::unloadFormDebug},
    };
    return rows;
}

// Each control of `window` on screen whose text is cut: its name, its text and
// where the text went.
QStringList cutTexts(QWidget& window) {
    QStringList cut;
    for (QWidget* c : window.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&window)) continue;
        const testsupport::DrawnText d = testsupport::drawnText(c);
        if (d.judged && !d.whole)
            cut << QStringLiteral("%1 %2 \"%3\" (%4)")
                       .arg(QString::fromLatin1(c->metaObject()->className()), c->objectName(),
                            d.text, d.detail);
    }
    return cut;
}

// The demo depot with every subsystem's windows registered and 1号仓's
// latest measurement shown in the main window.
class WindowTexts : public DemoDepotWindows {
protected:
    WindowTexts() : DemoDepotWindows(35) {}
    void SetUp() override {
        DemoDepotWindows::SetUp();
        core::registerCoreWindows();
        measure::registerMeasureWindows();
        settings::registerSettingsWindows();
        ventilation::registerVentilationWindows();
        backup::registerBackupWindows();
        reports::registerReportsWindows();
        config::registerConfigWindows();
        curves::registerCurvesWindows();
        compare::registerCompareWindows();
        // The chooser's OK on the first storehouse, at its latest time.
        QTimer::singleShot(0, [] {
            display::kuxz& w = display::forms::kuxz();
            QTest::mouseClick(w.ch[0], Qt::LeftButton);
            QTest::mousePress(w.Image1, Qt::LeftButton);
            QTest::mouseRelease(w.Image1, Qt::LeftButton);
        });
        QTest::mouseClick(form->tu[0], Qt::LeftButton);
        testsupport::flushDeletes();
    }
    // Shows `w` and paints it once, as the keeper first sees it.
    static QStringList shownCut(QWidget& w) {
        w.show();
        QApplication::processEvents();
        w.grab();
        return cutTexts(w);
    }
};

TEST_F(WindowTexts, EveryRegisteredWindowShowsItsTextsWhole) {
    EXPECT_EQ(shownCut(*form).join(QLatin1Char('\n')).toStdString(), "") << "Form1";
    const auto& o = core::windows::openers();
    for (int i = 0; i <= int(WindowId::FormDebug); ++i) {
        const auto id = WindowId(i);
        if (!o.has(id)) continue;
        const auto row = std::find_if(windowTable().begin(), windowTable().end(),
                                      [id](const WindowRow& r) { return r.id == id; });
        ASSERT_NE(row, windowTable().end()) << "window " << i << " has no row";
        if (!row->touch) continue;
        QWidget& w = row->touch();
        if (row->prepare) row->prepare(w);
        const QString name = w.objectName().isEmpty()
                                 ? QString::fromLatin1(w.metaObject()->className())
                                 : w.objectName();
        EXPECT_EQ(shownCut(w).join(QLatin1Char('\n')).toStdString(), "") << name.toStdString();
        row->unload();
        testsupport::flushDeletes();
    }
}

// The legend's four lines change with the colour clicked: each set fits.
TEST_F(WindowTexts, TheColourLegendShowsEveryExplanationWhole) {
    for (int colour = 2; colour <= 6; ++colour) {
        measure::forms::Formjc().Image1_Click(colour);
        ASSERT_TRUE(core::forms::FormBZLoaded());
        EXPECT_EQ(shownCut(core::forms::FormBZ()).join(QLatin1Char('\n')).toStdString(), "")
            << "colour " << colour;
    }
    core::forms::unloadFormBZ();
    measure::forms::unloadFormjc();
    testsupport::flushDeletes();
}

}  // namespace
