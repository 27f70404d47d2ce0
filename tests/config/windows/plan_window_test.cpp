// The depot-plan widget, its drag and drop, and the plan-position window,
// driven offscreen through their widgets on a real station.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "config/storehouse/storehouse_tables.h"
#include "config/widgets/depot_plan.h"
#include "config/widgets/plan_pictures.h"
#include "config/windows/FrmWZ.h"
#include "core/data/station_limits.h"
#include "core/windows/drag_drop.h"
#include "core/windows/elided_button.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "platform/twips.h"
#include "tests/config/config_station.h"

namespace {

using config::DepotPlan;
using config::FrmWZ;
using config::plan::PlanRow;
using platform::pxToTwips;

// Builds `n` plan rows, twelve to a line, 900 twips apart across and 450 down, numbered from 1.
// For example, i = 13 gives x = 150 + 900 × 1 = 1050 and y = 150 + 450 × 1 = 600.
std::vector<PlanRow> rowsOf(int n) {
    std::vector<PlanRow> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({QStringLiteral("仓%1").arg(i + 1), 1, 150 + 900 * (i % 12),
                        150 + 450 * (i / 12), i + 1});
    return rows;
}

// Press on `w`, move in steps to `to` (pixels of `area`), release there.
void dragTo(QWidget* w, QWidget* area, QPoint to) {
    const QPoint start = w->rect().center();
    QTest::mousePress(w, Qt::LeftButton, {}, start);
    const QPoint target = w->mapFrom(area, to);
    QTest::mouseMove(w, start + (target - start) / 2);
    QTest::mouseMove(w, target);
    QTest::mouseRelease(w, Qt::LeftButton, {}, target);
}

// A 13215 × 7815 twip plan, shown so that button visibility can be checked.
struct Plan : ::testing::Test {
    DepotPlan plan;
    Plan() {
        plan.setGeometry(platform::twipsRect(0, 0, 13215, 7815));
        plan.show();
    }
};

TEST_F(Plan, OneButtonPerRowAtItsPlaceInThePlansSizeAndFont) {
    plan.placeButtons(rowsOf(60));
    ASSERT_EQ(plan.buttonCount(), 60);
    QPushButton* b = plan.button(59);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->text(), QStringLiteral("仓60"));
    // Row 13 sits at (1050, 600) twips, as worked out in rowsOf.
    EXPECT_EQ(plan.buttonPlace(13), QPoint(1050, 600));
    EXPECT_EQ(b->size(), platform::twipsRect(0, 0, 720, 324).size());
    EXPECT_EQ(b->font().pointSize(), 8);
    EXPECT_EQ(plan.buttonColour(59), config::plan::kYellow);
    // Fewer rows on the next placing hide the rest.
    plan.placeButtons(rowsOf(2));
    EXPECT_EQ(plan.buttonCount(), 2);
    EXPECT_EQ(plan.button(2), nullptr);
    const auto all = plan.findChildren<QPushButton*>();
    EXPECT_EQ(all.size(), 60);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](QPushButton* x) { return x->isVisible(); }),
              2);
}

// A name as long as its box takes shows its start on the plan, cut with
// "…"; the button keeps the whole name.
TEST_F(Plan, ALongNameShowsItsStart) {
    std::vector<PlanRow> rows = rowsOf(2);
    // 8 + 247 = 255 characters. text() keeps all of them, while shownText() cuts them and ends
    // with U+2026.
    rows[0].name = QStringLiteral("东区第一储备粮库") + QString(247, QChar(0x4ED3));
    plan.placeButtons(rows);
    auto* b = qobject_cast<core::windows::ElidedButton*>(plan.button(0));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), rows[0].name);
    const QString shown = b->shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("东区"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
}

TEST_F(Plan, MissingOrBrokenPictureGivesAnEmptyPlanWhoseButtonsWork) {
    config::testing::ConfigStation st;
    // No picture file at all, then a file with bytes that are not a picture. Both loads fail and
    // leave a null picture.
    EXPECT_FALSE(plan.loadPlanPicture(st.folder(), QStringLiteral("示范粮库")));
    QFile broken(st.folder() + QStringLiteral("/示范粮库.bmp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    EXPECT_FALSE(plan.loadPlanPicture(st.folder(), QStringLiteral("示范粮库")));
    EXPECT_TRUE(plan.picture().isNull());
    plan.placeButtons(rowsOf(3));
    QSignalSpy clicked(&plan, &DepotPlan::buttonClicked);
    // Even without a picture, the buttons still report their index when clicked.
    QTest::mouseClick(plan.button(2), Qt::LeftButton);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 2);

    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(st.folder() + QStringLiteral("/示范粮库.bmp"), "BMP"));
    EXPECT_TRUE(plan.loadPlanPicture(st.folder(), QStringLiteral("示范粮库")));
    EXPECT_EQ(plan.picture().size(), QSize(40, 30));
    // A name that leads out of the station folder shows none.
    EXPECT_FALSE(
        plan.loadPlanPicture(st.folder() + QStringLiteral("/x"), QStringLiteral("../示范粮库")));
}

TEST_F(Plan, OnlyADraggedButtonDroppedOnTheFreeAreaCounts) {
    plan.placeButtons(rowsOf(3));  // at (150,150), (1050,150), (1950,150) twips
    plan.setDraggable(0, true);
    QSignalSpy dropped(&plan, &DepotPlan::dropped);
    QSignalSpy clicked(&plan, &DepotPlan::buttonClicked);

    // Only button 0 is in drag mode. The drop reports its index and the release point converted to
    // twips, and it raises no click.
    dragTo(plan.button(0), &plan, QPoint(300, 200));
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0][0].toInt(), 0);
    EXPECT_EQ(dropped[0][1].toPoint(), QPoint(pxToTwips(300), pxToTwips(200)));
    EXPECT_TRUE(clicked.isEmpty());  // a drag is no click

    // Onto another button, or outside the plan: nothing.
    dragTo(plan.button(0), &plan, plan.button(2)->geometry().center());
    dragTo(plan.button(0), &plan, QPoint(5000, 200));
    EXPECT_EQ(dropped.size(), 1);
    // A button not in drag mode is clicked, never dropped.
    dragTo(plan.button(1), &plan, QPoint(400, 300));
    QTest::mouseClick(plan.button(1), Qt::LeftButton);
    EXPECT_EQ(dropped.size(), 1);
    EXPECT_EQ(clicked.size(), 1);
}

TEST(PlanPictures, ImageButtonPicturesExistForTheirIds) {
    // Pictures exist only for ids 158 to 165, and neighbouring ids give different images.
    for (int id = 158; id <= 165; ++id) EXPECT_FALSE(config::planButtonPicture(id).isNull()) << id;
    EXPECT_TRUE(config::planButtonPicture(157).isNull());
    EXPECT_NE(config::planButtonPicture(158).toImage(), config::planButtonPicture(159).toImage());
}

// Points the station-folder setting at the test station and names the depot after its picture
// file. The destructor removes the override.
struct PlanPositions : ::testing::Test {
    config::testing::ConfigStation st;
    core::SharedState s;
    platform::ScopedScriptedDialogs dialogs;

    PlanPositions() {
        platform::Settings::instance().setOverride(platform::Settings::kStationFolder, st.folder());
        s.DepotName = QStringLiteral("示范粮库");
    }
    ~PlanPositions() override { platform::Settings::instance().clearOverrides(); }

    // Storehouses are named 仓01, 仓02 and so on, and move to the next unit every
    // kMaxStorehousesPerUnit houses. The session is opened after adding them so that `s` sees
    // them. An ASSERT here returns from this helper only.
    void addHouses(int n) {
        for (int i = 0; i < n; ++i) {
            config::StorehouseInput in;
            in.name = QStringLiteral("仓%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            in.unit = 1 + i / core::kMaxStorehousesPerUnit;  // as many as a unit carries
            ASSERT_TRUE(config::addStorehouse(*st.conn, in, i).ok);
        }
        st.openSession(s);
    }
    QList<QVariantList> places() {
        return st.conn->query(
            QStringLiteral("SELECT HouseNu, PlanLeft, PlanTop FROM BuildInfor ORDER BY HouseNu"));
    }
};

// The first button starts active: it is green and is the only draggable one.
TEST_F(PlanPositions, FirstButtonDraggableAtOnceAndOkStoresTheDrop) {
    addHouses(3);
    FrmWZ w(s);
    w.show();
    EXPECT_EQ(w.ActiveButton(), 0);
    EXPECT_EQ(w.Picture1->buttonColour(0), config::plan::kGreen);
    EXPECT_TRUE(w.Picture1->isDraggable(0));
    EXPECT_FALSE(w.Picture1->isDraggable(1));

    // Dragged with the mouse: the top-left corner lands on the drop point.
    dragTo(w.Picture1->button(0), w.Picture1, QPoint(200, 100));
    EXPECT_EQ(w.Picture1->buttonPlace(0), QPoint(3000, 1500));
    // The drop event at (2000, 1500) twips keeps its twips to the table.
    w.Picture1_DragDrop(0, QPoint(2000, 1500));
    QTest::mouseClick(w.Image1, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(places(), (QList<QVariantList>{{1, 2000, 1500}, {2, 210, 110}, {3, 220, 120}}));
    EXPECT_EQ(s.data.RsBuildInfor->recordCount(), 3);
}

// The depot's plan picture, drawn for the measurement window's larger box,
// scrolls here to its right and bottom edges instead of being cut.
TEST_F(PlanPositions, APlanPictureLargerThanTheBoxScrolls) {
    // 902 × 533 px is larger than the 13215 × 7815 twip view.
    QImage img(902, 533, QImage::Format_RGB32);
    img.fill(Qt::white);
    ASSERT_TRUE(img.save(st.folder() + QStringLiteral("/示范粮库.bmp"), "BMP"));
    addHouses(3);
    FrmWZ w(s);
    w.show();
    EXPECT_EQ(w.Picture1->size(), QSize(902, 533));
    // Picture1 sits inside the scroll area's viewport, so the scroll area is its grandparent.
    auto* view = qobject_cast<QScrollArea*>(w.Picture1->parentWidget()->parentWidget());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->geometry(), platform::twipsRect(150, 150, 13215, 7815));
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    const QRect seen(w.Picture1->mapFrom(view->viewport(), QPoint(0, 0)), view->viewport()->size());
    // Scrolled to the end, the viewport reaches the picture's last column (901) and last row
    // (532).
    EXPECT_EQ(seen.right(), 901);
    EXPECT_EQ(seen.bottom(), 532);
}

TEST_F(PlanPositions, ReleasingAYellowButtonSwitchesTheActiveOne) {
    addHouses(3);
    FrmWZ w(s);
    w.show();
    // Clicking yellow button 2 makes it the active one: green and draggable. Button 0 turns yellow
    // and can no longer be dragged.
    QTest::mouseClick(w.Picture1->button(2), Qt::LeftButton);
    EXPECT_EQ(w.ActiveButton(), 2);
    EXPECT_EQ(w.Picture1->buttonColour(2), config::plan::kGreen);
    EXPECT_EQ(w.Picture1->buttonColour(0), config::plan::kYellow);
    EXPECT_TRUE(w.Picture1->isDraggable(2));
    EXPECT_FALSE(w.Picture1->isDraggable(0));
    dragTo(w.Picture1->button(2), w.Picture1, QPoint(300, 300));
    // 300 px becomes 4500 twips on both axes.
    EXPECT_EQ(w.Picture1->buttonPlace(2), QPoint(4500, 4500));
}

TEST_F(PlanPositions, CancelAfterMovesLeavesTheTableAsItWas) {
    addHouses(3);
    const auto before = places();
    FrmWZ w(s);
    w.show();
    dragTo(w.Picture1->button(0), w.Picture1, QPoint(200, 100));
    QTest::mouseClick(w.Picture1->button(1), Qt::LeftButton);
    dragTo(w.Picture1->button(1), w.Picture1, QPoint(400, 100));
    // Image2 cancels. Both moves are dropped and the table keeps its earlier places.
    QTest::mouseClick(w.Image2, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(places(), before);
}

TEST_F(PlanPositions, SixtyStorehousesSixtyButtons) {
    // Sixty houses spread over several units still give one button each.
    addHouses(60);
    FrmWZ w(s);
    EXPECT_EQ(w.Picture1->buttonCount(), 60);
    EXPECT_EQ(w.Picture1->caption(59), QStringLiteral("仓60"));
}

TEST_F(PlanPositions, EmptyDepotSaysSoAndOkDoesNothing) {
    st.openSession(s);
    FrmWZ w(s);
    w.show();
    // An empty depot is reported as soon as the window shows, and OK then leaves the window open.
    EXPECT_EQ(dialogs.dialogs.texts(), QStringList{QStringLiteral("没有建立库!!")});
    EXPECT_EQ(w.Picture1->buttonCount(), 0);
    w.Image1_Click();
    EXPECT_TRUE(w.isVisible());
}

}  // namespace
