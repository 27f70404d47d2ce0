// The fan status window offscreen, driving the real measurement window whose
// control (loaded by its ProgID) talks to the host-unit simulator on a pty.
#include <QDate>
#include <QTimer>

#include "fan_windows_fixture.h"

using namespace ventilation;
using ventilation::testing::FanWindows;

namespace {

using Ints = std::vector<int>;

class FanStatusWindow : public FanWindows {
protected:
    FormTFJZT& open() {
        measure::forms::Formjc().show();
        FormTFJZT& w = forms::FormTFJZT();
        w.show();
        return w;
    }
    bool roundDone() {
        return testsupport::pumpUntil(
            [&] { return messages().contains(QStringLiteral("检测完毕！")); }, 60000);
    }
    int rowsToday(int house) {
        return sim.station.connect()
            ->scalar("SELECT COUNT(*) FROM TestData WHERE HouseNo = ? AND TestDate >= ?",
                     {house, QDate::currentDate().toString(Qt::ISODate)})
            .toInt();
    }
};

TEST_F(FanStatusWindow, ListsEveryStorehouseAndMarksTheShownOneManual) {
    FormTFJZT& w = open();
    ASSERT_EQ(w.Combo1->count(), 3);
    EXPECT_EQ(w.Combo1->itemText(2), QStringLiteral("北仓"));
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("东仓"));
    EXPECT_EQ(column(1, "ManualMode"), Ints(8, 1));
    EXPECT_EQ(column(4, "ManualMode"), Ints(8, 0));
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(w.Text1[k]->text(), QStringLiteral("关"));
        EXPECT_FALSE(w.imgStop[k]->isHidden());
        EXPECT_TRUE(w.imgrun[k]->isHidden());
    }

    w.Combo1->setCurrentIndex(2);
    emit w.Combo1->activated(2);
    EXPECT_EQ(column(4, "ManualMode"), Ints(8, 1));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FanStatusWindow, TheDisplayFollowsFanStatesOnEachActivation) {
    core::shared().FanStates[2][4] = 1;
    FormTFJZT& w = open();
    w.Combo1->setCurrentIndex(1);
    emit w.Combo1->activated(1);
    EXPECT_EQ(w.Text1[3]->text(), QStringLiteral("开"));
    EXPECT_FALSE(w.imgrun[3]->isHidden());
    EXPECT_TRUE(w.imgStop[3]->isHidden());

    // A typed name of no storehouse: one message, the display stays.
    w.Combo1->setEditText(QStringLiteral("南仓"));
    emit w.Combo1->activated(-1);
    EXPECT_EQ(messages(), QStringList({"无对应的仓编号,请确认仓房基本表是否正确!"}));
    EXPECT_EQ(w.Text1[3]->text(), QStringLiteral("开"));

    // Shown again, it shows the storehouse it remembered.
    w.hide();
    w.show();
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("西仓"));
}

TEST_F(FanStatusWindow, LegendPicturesDoNothing) {
    FormTFJZT& w = open();
    const QString caption = measure::forms::Formjc().Testcom->text();
    QTest::mouseClick(w.ImageRun[FormTFJZT::kLegend], Qt::LeftButton);
    QTest::mouseClick(w.ImageStop[FormTFJZT::kLegend], Qt::LeftButton);
    EXPECT_EQ(core::shared().VentCommand, 0);
    EXPECT_EQ(column(1, "FanOn"), Ints(8, 0));
    EXPECT_EQ(measure::forms::Formjc().Testcom->text(), caption);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(sim.units.received().isEmpty());
}

// Run fan 3 over stored switches 1, 1, 0 ...: only fan 3 stays on, the
// unit's plan buttons (both storehouses on unit 2) are the selection, and the
// round stores their rows.
TEST_F(FanStatusWindow, RunStoresItsSwitchAndMeasuresTheWholeUnit) {
    sim.station.exec("UPDATE TFCon SET FanOn = 1 WHERE HouseNo = 1 AND TFJNo <= 2");
    sim.station.open(core::shared());
    FormTFJZT& w = open();

    QTest::mouseClick(w.ImageRun[2], Qt::LeftButton);

    EXPECT_EQ(column(1, "FanOn"), Ints({0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(core::shared().VentCommand, -1);
    EXPECT_TRUE(w.isVisible());
    measure::Formjc& jc = measure::forms::Formjc();
    EXPECT_EQ(jc.Testcom->text(), QStringLiteral("正在通风"));
    EXPECT_TRUE(jc.cang[button(QStringLiteral("东仓"))]->isEnabled());
    EXPECT_TRUE(jc.cang[button(QStringLiteral("西仓"))]->isEnabled());
    EXPECT_FALSE(jc.cang[button(QStringLiteral("北仓"))]->isEnabled());
    EXPECT_EQ(w.Text1[2]->text(), QStringLiteral("关"));  // FanStates is what shows

    ASSERT_TRUE(roundDone()) << messages().join(" | ").toStdString();
    EXPECT_EQ(rowsToday(1), 1);
    EXPECT_EQ(rowsToday(2), 1);
    EXPECT_EQ(rowsToday(4), 0);
}

TEST_F(FanStatusWindow, MasterStopStoresAllOff) {
    sim.station.exec("UPDATE TFCon SET FanOn = 1 WHERE HouseNo = 4");
    sim.station.open(core::shared());
    FormTFJZT& w = open();
    w.Combo1->setCurrentIndex(2);
    emit w.Combo1->activated(2);
    QTest::mouseClick(w.ImageStop[FormTFJZT::kMasterStop], Qt::LeftButton);
    EXPECT_EQ(column(4, "FanOn"), Ints(8, 0));
    ASSERT_TRUE(roundDone()) << messages().join(" | ").toStdString();
    EXPECT_EQ(rowsToday(4), 1);
    EXPECT_EQ(rowsToday(1), 0);
}

TEST_F(FanStatusWindow, AnEmptyWindowsCommandsDoNothing) {
    sim.station.exec("DELETE FROM TFCon");
    sim.station.open(core::shared());
    FormTFJZT& w = open();
    EXPECT_EQ(w.Combo1->count(), 0);
    QTest::mouseClick(w.ImageRun[0], Qt::LeftButton);
    QTest::mouseClick(w.ImageStop[FormTFJZT::kMasterStop], Qt::LeftButton);
    EXPECT_EQ(core::shared().VentCommand, 0);
    EXPECT_TRUE(messages().isEmpty());
}

// Through the measurement window's button, as the keeper opens it: the
// window stays modal while it hides for the start and shows again, the round
// runs on, and closing it puts the start button and the flags right.
TEST_F(FanStatusWindow, ModalAcrossTheCommandAndSettledOnClose) {
    core::shared().FanStates[2][5] = 1;
    measure::Formjc& jc = measure::forms::Formjc();
    jc.show();
    bool checked = false;
    QTimer::singleShot(0, [&] {
        // Inside the modal wait the button started.
        ASSERT_TRUE(testsupport::pumpUntil(
            [] { return forms::FormTFJZTLoaded() && forms::FormTFJZT().isVisible(); }));
        FormTFJZT& w = forms::FormTFJZT();
        QTest::mouseClick(w.ImageRun[0], Qt::LeftButton);
        EXPECT_TRUE(roundDone()) << messages().join(" | ").toStdString();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &w);
        EXPECT_EQ(w.windowModality(), Qt::ApplicationModal);
        checked = true;
        QTest::mouseClick(w.CommandTC, Qt::LeftButton);
    });
    QTest::mouseClick(jc.CommandTFJ, Qt::LeftButton);  // returns when it unloads

    EXPECT_TRUE(checked);
    EXPECT_FALSE(forms::FormTFJZTLoaded());
    EXPECT_EQ(rowsToday(1), 1);
    EXPECT_EQ(column(1, "FanOn"), Ints({1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(measure::forms::Formjc().Testcom->text(), QStringLiteral("开始检测"));
    const core::SharedState& s = core::shared();
    for (int h = 1; h <= 50; ++h) {
        EXPECT_EQ(s.Ventilating.value(h), h == 2 ? -1 : 0) << h;
        EXPECT_EQ(s.VentRequested.value(h), h == 2 ? -1 : 0) << h;
    }
}

}  // namespace
