// The fan settings window offscreen with the measurement window loaded: what
// opening stores, the controls' state after each step, the apply step from
// the controls, a refused delay and the OK button's hand-over.
#include "fan_windows_fixture.h"

using namespace ventilation;
using ventilation::testing::FanWindows;

namespace {

using Ints = std::vector<int>;

class FanSettingsWindow : public FanWindows {};

// Closing with CommandTC at once unloads the window, yet the reset of every ManualMode has already
// been stored.
TEST_F(FanSettingsWindow, OpeningResetsEveryModeEvenWhenLeftWithExit) {
    sim.station.exec("UPDATE TFCon SET ManualMode = 1");
    sim.station.open(core::shared());
    FrmTF& w = forms::FrmTF();
    QTest::mouseClick(w.CommandTC, Qt::LeftButton);
    EXPECT_FALSE(forms::FrmTFLoaded());
    for (int h : {1, 2, 4}) EXPECT_EQ(column(h, "ManualMode"), Ints(8, 0)) << "storehouse " << h;
}

TEST_F(FanSettingsWindow, LoadShowsTheFirstStorehouseUnderTheModeRule) {
    sim.station.exec(
        "UPDATE TFCon SET Purpose = 3, NaturalVent = 1, StartDelay = 75 WHERE HouseNo = 1");
    sim.station.exec("UPDATE TFCon SET FanOn = 1 WHERE HouseNo = 1 AND TFJNo = 6");
    sim.station.open(core::shared());
    FrmTF& w = forms::FrmTF();

    ASSERT_EQ(w.ComboCFMC->count(), 3);
    EXPECT_EQ(w.ComboCFMC->itemText(2), QStringLiteral("北仓"));
    EXPECT_EQ(w.ComboCFMC->currentText(), QStringLiteral("东仓"));
    // Purpose 3 checks OptionMD[2], mode 0 checks OptionTFFS[0], and NaturalVent 1 checks
    // OptionZD[1].
    EXPECT_TRUE(w.OptionMD[2]->isChecked());
    EXPECT_TRUE(w.OptionTFFS[0]->isChecked());
    EXPECT_TRUE(w.OptionZD[1]->isChecked());
    EXPECT_EQ(w.Text1->text(), QStringLiteral("75"));
    // Option1[2j + 1] is fan j's 开 and Option1[2j] its 关. TFJNo 6 is j = 5. Under mode 0 the
    // per-fan frames and 关 buttons are disabled.
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(w.Option1[2 * j + 1]->isChecked(), j == 5) << "fan " << j + 1;
        EXPECT_EQ(w.Option1[2 * j]->isChecked(), j != 5) << "fan " << j + 1;
        EXPECT_FALSE(w.FrameSD[j]->isEnabled());
        EXPECT_FALSE(w.Option1[2 * j]->isEnabled());
    }
    EXPECT_TRUE(w.FrameZD->isEnabled());
    EXPECT_TRUE(w.OptionZD[0]->isEnabled());
    EXPECT_FALSE(w.OptionTFFS[1]->isEnabled());  // 手动 is never offered
    // The apply button starts disabled after loading.
    EXPECT_FALSE(w.CommandYY->isEnabled());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FanSettingsWindow, ChangesEnableApplyAndChoosingDisablesIt) {
    FrmTF& w = forms::FrmTF();
    QTest::mouseClick(w.OptionMD[1], Qt::LeftButton);
    EXPECT_TRUE(w.CommandYY->isEnabled());

    w.ComboCFMC->setCurrentIndex(1);
    // Setting the index alone is not a choice; the activated signal reloads 西仓 and disables apply
    // again.
    emit w.ComboCFMC->activated(1);
    EXPECT_EQ(w.ComboCFMC->currentText(), QStringLiteral("西仓"));
    EXPECT_FALSE(w.CommandYY->isEnabled());
    EXPECT_TRUE(w.OptionMD[0]->isChecked());  // 西仓's purpose

    // The key is typed after the loaded "60", giving "605", the value stored for storehouse 2
    // below. Storehouse 1 keeps 60.
    QTest::keyClick(w.Text1, Qt::Key_5);
    EXPECT_TRUE(w.CommandYY->isEnabled());
    QTest::mouseClick(w.OptionZD[1], Qt::LeftButton);
    QTest::mouseClick(w.CommandYY, Qt::LeftButton);
    EXPECT_FALSE(w.CommandYY->isEnabled());
    EXPECT_EQ(column(2, "StartDelay"), Ints(8, 605));
    EXPECT_EQ(column(2, "NaturalVent"), Ints(8, 1));
    EXPECT_EQ(column(1, "StartDelay"), Ints(8, 60));
}

TEST_F(FanSettingsWindow, ARefusedDelayStoresNothingAndKeepsTheWindowOpen) {
    FrmTF& w = forms::FrmTF();
    QTest::mouseClick(w.OptionMD[2], Qt::LeftButton);
    // 40000 is over the 32767 the column holds, so applying is refused.
    w.Text1->setText(QStringLiteral("40000"));

    QTest::mouseClick(w.CommandYY, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList({badDelayText()}));
    // After the refusal, apply stays enabled and Purpose stays at 1.
    EXPECT_TRUE(w.CommandYY->isEnabled());
    EXPECT_EQ(column(1, "Purpose"), Ints(8, 1));

    // OK with the same delay is refused as well. The window stays loaded and VentCommand is not
    // handed over.
    QTest::mouseClick(w.CommandQD, Qt::LeftButton);
    EXPECT_TRUE(forms::FrmTFLoaded());
    EXPECT_EQ(core::shared().VentCommand, 0);
    EXPECT_EQ(column(1, "StartDelay"), Ints(8, 60));
}

TEST_F(FanSettingsWindow, OkAppliesAndHandsTheChoiceToTheMeasurementWindow) {
    measure::Formjc& jc = measure::forms::Formjc();
    jc.show();
    // The measurement window must be shown first; its load marks every unit green.
    ASSERT_EQ(jc.cangBackColor(1), measure::plan::kGreen);  // the load selects all
    FrmTF& w = forms::FrmTF();
    QTest::mouseClick(w.OptionMD[1], Qt::LeftButton);

    QTest::mouseClick(w.CommandQD, Qt::LeftButton);

    EXPECT_FALSE(forms::FrmTFLoaded());
    // OK applies OptionMD[1] as Purpose 2, unloads the window and sets VentCommand to −1. The
    // measurement window then turns every unit yellow and enabled, and asks for a choice.
    EXPECT_EQ(column(1, "Purpose"), Ints(8, 2));
    EXPECT_EQ(core::shared().VentCommand, -1);
    ASSERT_EQ(dialogs.dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.dialogs.messages[0].text, QStringLiteral("请选择要进行通风的仓!!"));
    EXPECT_EQ(dialogs.dialogs.messages[0].title, QStringLiteral("注意!"));
    measure::Formjc& after = measure::forms::Formjc();
    EXPECT_FALSE(after.Command2->isEnabled());
    EXPECT_EQ(after.Testcom->text(), QStringLiteral("开始通风"));
    for (int i = 1; i <= after.ButtonCount; ++i) {
        EXPECT_EQ(after.cangBackColor(i), measure::plan::kYellow) << i;
        EXPECT_TRUE(after.cang[i]->isEnabled()) << i;
    }
    // While VentCommand is −1 a plan click selects that unit alone.
    after.cang_Click(button(QStringLiteral("北仓")));
    // Once the choice is handed over, one plan click turns only 北仓 green.
    EXPECT_EQ(after.cangBackColor(button(QStringLiteral("北仓"))), measure::plan::kGreen);
    EXPECT_EQ(after.cangBackColor(button(QStringLiteral("东仓"))), measure::plan::kYellow);
}

TEST_F(FanSettingsWindow, AnEmptyFanTableOpensEmptyAndOkStillHandsOver) {
    sim.station.exec("DELETE FROM TFCon");
    sim.station.open(core::shared());
    FrmTF& w = forms::FrmTF();
    // With no fan rows there are no storehouse items and apply is disabled. OK still hands over
    // and gives the same message.
    EXPECT_EQ(w.ComboCFMC->count(), 0);
    EXPECT_FALSE(w.CommandYY->isEnabled());
    QTest::mouseClick(w.CommandQD, Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList({"请选择要进行通风的仓!!"}));
    EXPECT_EQ(core::shared().VentCommand, -1);
    EXPECT_EQ(measure::forms::Formjc().Testcom->text(), QStringLiteral("开始通风"));
}

// The measurement window's ventilation items follow the host version and
// the windows being built in.
TEST_F(FanSettingsWindow, MeasurementWindowGatesFollowHostVersion) {
    // Each pass unloads the measurement window and runs deferred deletes, so the next Formjc()
    // builds a new window that reads the new HostVersion. Version 0 disables ComTF and CommandTFJ;
    // systf stays enabled either way.
    for (int version : {1, 0}) {
        core::shared().HostVersion = std::int16_t(version);
        measure::Formjc& jc = measure::forms::Formjc();
        jc.show();
        EXPECT_EQ(jc.ComTF->isEnabled(), version != 0) << version;
        EXPECT_EQ(jc.CommandTFJ->isEnabled(), version != 0) << version;
        EXPECT_TRUE(jc.systf->isEnabled()) << version;
        measure::forms::unloadFormjc();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // With both fan windows unregistered, all three items are disabled even at version 1.
    core::windows::openers().unregisterWindow(core::windows::WindowId::FrmTF);
    core::windows::openers().unregisterWindow(core::windows::WindowId::FormTFJZT);
    core::shared().HostVersion = 1;
    measure::Formjc& jc = measure::forms::Formjc();
    EXPECT_FALSE(jc.ComTF->isEnabled());
    EXPECT_FALSE(jc.systf->isEnabled());
    EXPECT_FALSE(jc.CommandTFJ->isEnabled());
}

}  // namespace
