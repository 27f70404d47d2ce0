// The silo display's widgets, offscreen, on a station built by code with one
// silo: each value label keeps its colour when another window closes over
// the all-cables view, and the reading edit shows what the file holds, the
// new reading at once or, when another program deleted or changed the row,
// the old one with the keeper told.
#include <gtest/gtest.h>

#include <QTest>

#include "core/windows/form_activation.h"
#include "core/windows/window_openers.h"
#include "display/chooser/openmonth.h"
#include "display/display_windows.h"
#include "display/silo/silo_text.h"
#include "display/windows/TcXs.h"
#include "platform/db/db_failure.h"
#include "platform/dialogs.h"
#include "tests/support/event_pump.h"
#include "tests/support/station.h"

namespace {

using core::windows::openers;
using core::windows::WindowId;
namespace silo = display::silo;

// Storehouse number used in three places that must agree: the station row SetUp adds, CurHouseNo,
// and the HouseNo filter in fileBlob.
constexpr int kHouse = 5;
// kPoints = 13 × 8 = 104 value points; storedBlob fills only these from kLayerLooks and writes
// 32767 into every slot past them.
constexpr int kCables = 13, kLayers = 8, kPoints = kCables * kLayers;
// The measurement time as the row stores it; kShownTime below is the same moment written the way
// CurTestTime holds it.
const QString kShown = QStringLiteral("2026-12-14 10:00:05");
const QString kShownTime = QStringLiteral("2026年12月14日 10:00:05");

// Cable-major point index: a cable's layers are consecutive, so at(1, 4) = 1 × 8 + 4 = 12, and the
// layer of point i is i % kLayers.
int at(int cable, int layer) {
    return cable * kLayers + layer;
}

// The readings by layer (high threshold 30, low 16) and how every view
// shows them.
struct Look {
    // Reading in tenths of a degree, the unit the blob stores and PointTemps holds.
    std::int16_t tenths;
    // Text the value label must show.
    const char* caption;
    // Background the value label must have.
    QColor back;
};
// Indexed by layer, so through at() every cable repeats the same eight readings. The entries sit
// on both sides of each threshold: 301 is above 30 and red, 300 equals it and is yellow, 160
// equals 16 and is yellow, and 159 is below it and green; 32767 shows 无, and 999 shows 99.9 in
// red.
const Look kLayerLooks[kLayers] = {
    {301, "30.1", silo::kRed},    {300, "30.0", silo::kYellow}, {250, "25.0", silo::kYellow},
    {160, "16.0", silo::kYellow}, {159, "15.9", silo::kGreen},  {-35, "-3.5", silo::kGreen},
    {32767, "无", silo::kGreen},  {999, "99.9", silo::kRed},
};

// Two bytes per slot, low byte first: -35 is 0xFFDD, so its bytes are 0xDD and then 0xFF. SetUp
// passes 512, the same value it puts in UnitPoints.
QByteArray storedBlob(int count) {
    QByteArray b(2 * count, '\0');
    for (int i = 0; i < count; ++i) {
        const int v = i < kPoints ? kLayerLooks[i % kLayers].tenths : 32767;
        b[2 * i] = char(v & 0xFF);
        b[2 * i + 1] = char((v >> 8) & 0xFF);
    }
    return b;
}

// Undoes storedBlob's layout; the cast to int16 brings the sign back, so bytes 0x36, 0x01 give
// 0x0136 = 310.
int slotOf(const QByteArray& b, int i) {
    return std::int16_t(quint8(b[2 * i]) | (quint8(b[2 * i + 1]) << 8));
}

class SiloOnStation : public ::testing::Test {
protected:
    void SetUp() override {
        // The station is written first (storehouse, thresholds, one measurement) and only then
        // opened into a freshly reset shared state, whose geometry fields are set to match the
        // storehouse row.
        testsupport::Storehouse h;
        h.number = kHouse;
        h.name = QStringLiteral("5号筒仓");
        h.unit = 3;
        h.rows = 4, h.cols = kCables, h.layers = kLayers, h.kind = 1;
        st.addStorehouse(h);
        // The thresholds that kLayerLooks's colours assume, set on every CanShuA row.
        st.exec(QStringLiteral("UPDATE CanShuA SET HighPoint = 30, LowPoint = 16"));
        st.addMeasurement(kHouse, kShown, storedBlob(512));
        // Reset and clear come before st.open, so whatever open puts into the shared state is
        // kept.
        core::resetShared();
        openers().clear();
        core::SharedState& s = core::shared();
        st.open(s);
        s.CurHouseNo = kHouse;
        s.CurHouseKind = 1;
        s.RowCount = 4;
        s.ColCount = kCables;
        s.LayerCount = kLayers;
        s.UnitPoints = 512;
        s.CurTestTime = kShownTime;
        s.ManualAlarm = true;
        // PointTemps is decoded from the same bytes the row holds, so the labels and the file
        // start out equal.
        display::decodeIntoReadings(storedBlob(512), s.UnitPoints, s.PointTemps);
        display::registerDisplayWindows();
        // Shown, then waited on for up to 2000 ms because activation arrives on a later turn of
        // the event loop; if it never arrives, the ASSERT ends the test inside SetUp.
        openers().showModeless(WindowId::TcXs);
        w = &display::forms::TcXs();
        ASSERT_TRUE(testsupport::pumpUntil(
            [&] { return core::windows::FormActivation::instance().activeForm() == w; }, 2000));
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: the display is unloaded and its deferred deletes flushed
        // before the openers and the shared state are cleared.
        display::forms::unloadTcXs();
        testsupport::flushDeletes();
        openers().clear();
        core::resetShared();
    }
    QLabel* label(int i) const {
        // The label is returned even when the check fails, so callers can still ASSERT on null;
        // the failure message carries the point index.
        QLabel* l = w->valueLabelIfAny(i);
        EXPECT_TRUE(l && l->isVisible()) << i;
        return l;
    }
    // The palette's Window role is the label's background, compared against Look::back.
    static QColor back(const QLabel* l) { return l->palette().color(QPalette::Window); }
    // Read through the station's connection, so it shows what the file holds, independent of
    // PointTemps.
    QByteArray fileBlob() {
        return st.conn()
            .scalar(QStringLiteral("SELECT TemperatureSet FROM TestData WHERE HouseNo = ?"),
                    {kHouse})
            .toByteArray();
    }
    // Pops the menu up on label i and answers the reading edit's box.
    void editReading(int i, const QString& answer) {
        // The right press picks point i for the edit; the menu is hidden and the answer is queued
        // before SetValue fires, so the scripted input box returns that answer.
        QTest::mousePress(label(i), Qt::RightButton);
        w->SetA->hide();
        dialogs_.dialogs.inputAnswers = {{true, answer}};
        w->SetValue->trigger();
    }
    // Texts of every message box shown so far; an empty list means nothing was refused or failed.
    QStringList messages() const { return dialogs_.dialogs.texts(); }

    testsupport::Station st;
    // The scripted dialogs: editReading sets their answers and messages() reads their texts.
    platform::ScopedScriptedDialogs dialogs_;
    // Set in SetUp once the display is active.
    display::TcXs* w = nullptr;
};

TEST_F(SiloOnStation, AllCablesKeepTheirColoursWhenAWindowClosesOverThem) {
    auto expectLayerColours = [&] {
        for (int i = 0; i < kPoints; ++i) {
            const Look& look = kLayerLooks[i % kLayers];
            QLabel* l = label(i);
            ASSERT_TRUE(l);
            EXPECT_EQ(l->text(), QString::fromUtf8(look.caption)) << i;
            EXPECT_EQ(back(l), look.back) << i << " " << look.caption;
        }
    };
    // 纵剖面 puts all 104 labels on screen, which expectLayerColours needs because label() expects
    // each one to be visible.
    QTest::mouseClick(w->Image1[3], Qt::LeftButton);  // 纵剖面
    ASSERT_EQ(w->view().SiloAllCables, 1);
    expectLayerColours();

    // 仓层温分析 (modal) and 报警分析 (modeless) stand-ins: a window of ours
    // shown over the display and closed again, which activates it.
    QWidget over;
    // Tracked, so FormActivation sees this widget come and go like one of the program's windows.
    core::windows::trackForm(&over);
    // The SJfx entry shows and closes the window at once, as a modal window returns; Form2's entry
    // leaves it open until the loop closes it.
    openers().registerWindow(WindowId::SJfx, {[&] {
                                                  over.show();
                                                  over.close();
                                              },
                                              {},
                                              {}});
    openers().registerWindow(WindowId::Form2, {{}, [&] { over.show(); }, {}});
    auto& s = core::shared();
    for (int button : {6, 7}) {
        SCOPED_TRACE(button);
        // Only a new count by the display's activation can move AlarmLevel away from 9, which
        // EXPECT_NE checks.
        s.AlarmLevel = 9;  // the activation counts the alarm points again
        QTest::mouseClick(w->Image1[size_t(button)], Qt::LeftButton);
        // When the opener left the window shown, this close hands activation back to the display;
        // closing a window that is already closed changes nothing.
        over.close();
        EXPECT_NE(s.AlarmLevel, 9);
        EXPECT_EQ(core::windows::FormActivation::instance().activeForm(), w);
        expectLayerColours();
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

TEST_F(SiloOnStation, ReadingEditShowsTheStoredValueAtOnce) {
    // at(1, 4) = 12; layer 4 reads 159, below the low threshold of 16.
    const int i = at(1, 4);      // 15.9, green
    // The label must appear in both views: 横剖面 starts on layer 0, so four 下 clicks bring it to
    // layer 4, while 纵剖面 shows every layer.
    for (int button : {2, 3}) {  // 横剖面 on layer 4, 纵剖面
        SCOPED_TRACE(button);
        QTest::mouseClick(w->Image1[size_t(button)], Qt::LeftButton);
        for (int k = 0; button == 2 && k < 4; ++k)
            QTest::mouseClick(w->Image1[1], Qt::LeftButton);  // 下
        // 31 is above the high threshold, so the label turns red and the file slot holds 310.
        editReading(i, QStringLiteral("31"));
        EXPECT_EQ(label(i)->text(), QStringLiteral("31.0"));
        EXPECT_EQ(back(label(i)), silo::kRed);
        EXPECT_EQ(slotOf(fileBlob(), i), 310);
        // Putting 15.9 back restores the starting value, so the next view's pass begins from the
        // same reading.
        editReading(i, QStringLiteral("15.9"));
        EXPECT_EQ(label(i)->text(), QStringLiteral("15.9"));
        EXPECT_EQ(back(label(i)), silo::kGreen);
        EXPECT_EQ(slotOf(fileBlob(), i), 159);
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

TEST_F(SiloOnStation, ReadingEditOnARowChangedElsewhereIsToldAndWritesNothing) {
    QByteArray changed = storedBlob(512);
    // The bytes 0x2C, 0x01 make 0x012C = 300, so this row no longer matches the one the display
    // loaded, which held 301 there.
    changed[2 * at(0, 0)] = char(0x2C);  // another program's edit of point 0: 30.0
    changed[2 * at(0, 0) + 1] = char(0x01);
    const struct {
        const char* what;
        QString sql;
        QVariantList params;
    } cases[] = {
        {"deleted", QStringLiteral("DELETE FROM TestData"), {}},
        {"changed", QStringLiteral("UPDATE TestData SET TemperatureSet = ?"), {changed}},
    };
    // The same text is expected in both cases: the message built from kEditNotStored and a
    // RowChanged error on the station's database path.
    const QString told = db::failureText(
        silo::kEditNotStored, db::DbError(db::ErrorKind::RowChanged, {}, st.databasePath()));
    // at(2, 0) = 16, on layer 0, reading 301.
    const int i = at(2, 0);  // 30.1, red
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh copy of the row the display shows; only then is the other
        // program's statement applied.
        st.exec(QStringLiteral("DELETE FROM TestData"));
        st.addMeasurement(kHouse, kShown, storedBlob(512));
        st.exec(c.sql, c.params);  // another connection, while the display shows the row
        // A snapshot of the whole table, so the comparison after the edit proves nothing was
        // written.
        const auto before = st.conn().query(QStringLiteral("SELECT * FROM TestData"));
        const int shownMessages = int(messages().size());
        editReading(i, QStringLiteral("12"));
        ASSERT_EQ(messages().size(), shownMessages + 1);
        EXPECT_EQ(messages().last(), told);
        EXPECT_EQ(st.conn().query(QStringLiteral("SELECT * FROM TestData")), before);
        // The refused edit also leaves memory as it was: 301, 30.1 and red, not the answer 12.
        EXPECT_EQ(core::shared().PointTemps[size_t(i)], 301);
        EXPECT_EQ(label(i)->text(), QStringLiteral("30.1"));
        EXPECT_EQ(back(label(i)), silo::kRed);
    }
}

}  // namespace
