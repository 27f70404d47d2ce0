/*
 * Builds and fills the trend analysis dialog, setting the shown measurement beside the previous
 * one of the same storehouse. The constructor lays out the fields in twips and loads the stored
 * opinion and the verdict pictures. Each activation then runs InitNowFlat or InitNowT for today's
 * values, followed by InitOldT for the previous row. CurveMode 6 fills the air and layer frame,
 * and mode 5 fills the clicked-point frame. Confirming stores the opinion, replaces the shared
 * testdata recordset, sets MainViewState to 7 and unloads the window.
 */
#include "curves/windows/SJfx.h"

#include <QCloseEvent>

#include "core/lookups/measurement_lookups.h"
#include "core/lookups/test_time.h"
#include "core/pictures/view_pictures.h"
#include "core/state/silo_display_labels.h"
#include "core/stats/layer_statistics.h"
#include "core/windows/form_activation.h"
#include "core/windows/guarded_application.h"
#include "core/windows/main_window.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_slot.h"
#include "curves/trend/trend_values.h"
#include "platform/dialogs.h"

namespace curves {

namespace twips = core::windows::twips;

namespace {

QGroupBox* frame(QWidget* parent, const QString& caption, int l, int t, int w, int h) {
    auto* f = new QGroupBox(caption, parent);
    twips::place(f, l, t, w, h);
    return f;
}

// The main window's value label cws(i) as shown; "" without a main window.
QString mainWindowCaption(int i) {
    auto* m = core::windows::loadedMainWindow();
    return m ? m->valueLabel(i) : QString();
}

std::shared_ptr<db::Connection> connectionOf(core::SharedState& s) {
    // Without MainDataEnv the connection is null; the readers then skip the lookup, and saving
    // reports that the database is not open.
    return s.data.MainDataEnv ? s.data.MainDataEnv->conn : nullptr;
}

}  // namespace

SJfx::SJfx(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("粮情推理分析"));
    twips::fixedSize(this, 6345, 6165);
    core::windows::setDecorations(this, core::windows::kDialogDecorations);

    Frame4 = frame(this, QString(), 120, 120, 5895, 975);
    twips::label(Frame4, QStringLiteral("当天测量日期:"), 120, 240, 1335, 255);
    // Label3 holds today's fields and Label4 the previous ones; index 0 of each is the measurement
    // date, and Label3 1 and 2 are the season and the moisture.
    Label3[0] = twips::label(Frame4, QString(), 1440, 240, 2295, 255);
    twips::label(Frame4, QStringLiteral("上次测量日期:"), 120, 600, 1335, 255);
    Label4[0] = twips::label(Frame4, QString(), 1440, 600, 2295, 255);
    twips::label(Frame4, QStringLiteral("季节:"), 3840, 240, 615, 255);
    Label3[1] = twips::label(Frame4, QString(), 4440, 240, 1335, 255);
    twips::label(Frame4, QStringLiteral("水分:"), 3840, 600, 615, 255);
    Label3[2] = twips::label(Frame4, QString(), 4440, 600, 1335, 255);

    Frame1 = frame(this, QStringLiteral("仓温分析"), 120, 1200, 5895, 2055);
    // Two blocks (air values, layer averages), each a today and a previous
    // column; a heading starts where its column's values start.
    struct Column {
        int left, width;
    };
    // Index 0 of these column tables is the air block and index 1 the layer block.
    constexpr Column kToday[] = {{840, 1215}, {4080, 855}};
    constexpr Column kPrevious[] = {{2040, 735}, {4920, 855}};
    for (std::size_t b = 0; b < 2; ++b) {
        todayHeadings[b] =
            twips::label(Frame1, QStringLiteral("当天"), kToday[b].left, 240, kToday[b].width, 255);
        previousHeadings[b] = twips::label(Frame1, QStringLiteral("上次"), kPrevious[b].left, 240,
                                           kPrevious[b].width, 255);
    }
    static const char16_t* kAir[] = {u"内温:", u"外温:", u"内湿:", u"外湿:"};
    static const char16_t* kLayers[] = {u"一层平均温:", u"二层平均温:", u"三层平均温:",
                                        u"四层平均温:"};
    for (int k = 0; k < 4; ++k) {
        const int y = 600 + 360 * k;
        twips::label(Frame1, QString::fromUtf16(kAir[k]), 120, y, 735, 255);
        // Label3 3 to 6 are today's air values and 7 to 10 its layer averages; Label4 1 to 4 and 5
        // to 8 are the previous ones.
        Label3[static_cast<std::size_t>(k + 3)] =
            twips::label(Frame1, QString(), kToday[0].left, y, kToday[0].width, 255);
        Label4[static_cast<std::size_t>(k + 1)] =
            twips::label(Frame1, QString(), kPrevious[0].left, y, kPrevious[0].width, 255);
        twips::label(Frame1, QString::fromUtf16(kLayers[k]), 2880, y, 1215, 255);
        Label3[static_cast<std::size_t>(k + 7)] =
            twips::label(Frame1, QString(), kToday[1].left, y, kToday[1].width, 255);
        Label4[static_cast<std::size_t>(k + 5)] =
            twips::label(Frame1, QString(), kPrevious[1].left, y, kPrevious[1].width, 255);
    }

    Frame2 = frame(this, QStringLiteral("温度点分析"), 120, 3360, 5895, 1455);
    static const char16_t* kPoint[] = {u"点温位置(长):", u"点温位置(宽):", u"点温位置(深):",
                                       u"上次测量温度:", u"当天测量温度:"};
    const int px[] = {120, 2040, 3960, 120, 2880};
    const int py[] = {360, 360, 360, 840, 840};
    for (int k = 0; k < 5; ++k) {
        twips::label(Frame2, QString::fromUtf16(kPoint[k]), px[k], py[k], 1335, 255);
        // Label5 0 to 2 hold length, width and depth, 3 the previous and 4 today's point
        // temperature; each value sits 1320 twips right of its caption.
        Label5[static_cast<std::size_t>(k)] =
            twips::label(Frame2, QString(), px[k] + 1320, py[k], 555, 255);
    }

    Frame5 = frame(this, QStringLiteral("保管员意见"), 120, 4920, 3615, 1095);
    Combo1 = twips::combo(Frame5, 600, 480, 2175, 300);
    // The box is editable, so the keeper can type an opinion other than the five offered.
    Combo1->setEditable(true);
    Combo1->addItems({QStringLiteral("粮温正常"), QStringLiteral("达到低温"),
                      QStringLiteral("建议再查"), QStringLiteral("部位发热"),
                      QStringLiteral("整仓发热")});
    Command1 = twips::button(this, QStringLiteral("确定"), 4440, 5280, 1215, 375);
    connect(Command1, &QPushButton::clicked, this, &SJfx::Command1_Click);

    Frame3 = frame(this, QString(), 3960, 4920, 2055, 975);
    Image1 = twips::panel(Frame3, 0, 120, 2100, 900);
    Frame3->setVisible(false);  // the verdict picture is never shown

    // The stored opinion; a row that is gone or holds none opens the box empty.
    core::SharedState& s = core::shared();
    QString opinion;
    try {
        // A database failure opens the box empty, as a missing opinion does.
        opinion = core::AdviceTextOf(s.CurHouseNo, s.CurTestTime, s);
    } catch (const db::DbError&) {
    }
    Combo1->setEditText(opinion);
    // The pictures load once per window; trackForm then runs Form_Activate on every activation.
    LoadVerdictPictures();
    twips::centreOnScreen(this);
    core::windows::trackForm(this, [this] { Form_Activate(); });
}

void SJfx::LoadVerdictPictures() {
    for (int k = 0; k < 12; ++k) {
        // Resources 140 to 151 are loaded in turn; the first missing one stops the loop with a
        // message and leaves the later slots empty.
        const QPixmap pm = core::windows::resourcePicture(140 + k);
        if (pm.isNull()) {
            platform::msgBox(QStringLiteral("装载图片有误!"));
            return;
        }
        VerdictPictures[static_cast<std::size_t>(k)] = pm;
    }
}

void SJfx::Form_Activate() {
    // CurHouseKind 0 is a flat storehouse, whose today values come from the main window's labels;
    // the other kinds read the silo display's labels.
    if (core::shared().CurHouseKind == 0)
        InitNowFlat();
    else
        InitNowT();
    InitOldT();
}

void SJfx::writeToday(const QString& moisture) {
    const core::SharedState& s = core::shared();
    Label3[0]->setText(s.CurTestTime);
    // A month outside 1 to 12 leaves the season field as it was.
    if (auto season = seasonText(s.CurTestMonth)) Label3[1]->setText(*season);
    Label3[2]->setText(moisture);
}

// Mode 5: the clicked point's position and today's temperature.
void SJfx::writeTodayPoint() {
    const core::SharedState& s = core::shared();
    Frame1->setEnabled(false);
    Frame2->setEnabled(true);
    const PointPosition p = clickedPoint(s);
    Label5[0]->setText(p.length);
    Label5[1]->setText(p.width);
    Label5[2]->setText(p.depth);
    // An index outside the slots leaves today's point temperature unwritten.
    if (p.index >= 0)
        Label5[4]->setText(readingText(s.PointTemps[static_cast<std::size_t>(p.index)]));
}

void SJfx::InitNowFlat() {
    core::SharedState& s = core::shared();
    // Main-window label 15 supplies the moisture, and labels 4 to 7 supply the air values.
    writeToday(mainWindowCaption(15));
    if (s.CurveMode == 6) {
        Frame2->setEnabled(false);
        Frame1->setEnabled(true);
        for (int k = 0; k < 4; ++k)
            Label3[static_cast<std::size_t>(k + 3)]->setText(mainWindowCaption(k + 4));
        writeTodayLayers();
    } else if (s.CurveMode == 5) {
        writeTodayPoint();
    }
}

// Today's layer averages, a silo's as the silo report gives them.
void SJfx::writeTodayLayers() {
    core::SharedState& s = core::shared();
    // Only four layers have fields, so any layers beyond the fourth are not shown.
    for (int n = 1; n <= std::min<int>(s.LayerCount, 4); ++n)
        Label3[static_cast<std::size_t>(n + 6)]->setText(
            layerAverageText(n, core::kSourceShown, s));
    if (s.LayerCount <= 3) Label3[10]->setText(QStringLiteral("无四层"));
}

void SJfx::InitNowT() {
    core::SharedState& s = core::shared();
    const auto& silo = s.section<core::SiloDisplayLabels>();
    writeToday(silo.label(24));  // moisture
    if (s.CurveMode == 6) {
        Frame2->setEnabled(false);
        Frame1->setEnabled(true);
        Label3[3]->setText(silo.label(4));  // in, out temperature; in, out humidity
        Label3[4]->setText(silo.label(2));
        Label3[5]->setText(silo.label(5));
        Label3[6]->setText(silo.label(3));
        writeTodayLayers();
    } else if (s.CurveMode == 5) {
        writeTodayPoint();  // at the clicked label's slot
    }
}

void SJfx::InitOldT() {
    core::SharedState& s = core::shared();
    // The shared recordset is re-sorted by house and date, while the previous row itself is read
    // directly through the connection.
    if (s.data.RsTestData) s.data.RsTestData->setSort(QStringLiteral("HouseNo,TestDate"));
    std::optional<PreviousRow> prev;
    try {
        if (auto conn = connectionOf(s))
            prev = findPreviousMeasurement(*conn, s.CurHouseNo, core::parseTestTime(s.CurTestTime));
    } catch (const db::DbError&) {
    }
    if (!prev) {
        // Without a previous row the previous fields keep their texts, and only the verdict
        // picture is set.
        Image1->setPicture(VerdictPictures[2]);
        return;
    }
    Label4[0]->setText(core::formatTestTime(prev->testDate));
    // A readings record that holds none: its figures stay empty, and why is told.
    if (const QString refused = decodeInto(*prev, s); !refused.isEmpty()) {
        Image1->setPicture(VerdictPictures[2]);
        // toldRefusal_ lives as long as the window, so the same refusal is told once, while a
        // different one is told again.
        if (refused != toldRefusal_) {
            toldRefusal_ = refused;
            platform::msgBox(refused + QStringLiteral("，不能与上次检测对比。"),
                             platform::MsgButtons::Ok, QStringLiteral("注意!"),
                             platform::MsgIcon::Warning);
        }
        return;
    }
    if (s.CurveMode == 6) {
        Frame2->setEnabled(false);
        Frame1->setEnabled(true);
        // air[0] to air[3] go to Label4 1 to 4 in the column order of the stored row.
        for (int k = 1; k <= 4; ++k)
            Label4[static_cast<std::size_t>(k)]->setText(
                airText(prev->air[static_cast<std::size_t>(k - 1)]));
        for (int n = 1; n <= std::min<int>(s.LayerCount, 4); ++n)
            Label4[static_cast<std::size_t>(n + 4)]->setText(
                layerAverageText(n, core::kSourceOld, s));
        if (s.LayerCount < 4) Label4[8]->setText(QStringLiteral("无四层"));
    } else if (s.CurveMode == 5) {
        Frame1->setEnabled(false);
        Frame2->setEnabled(true);
        const PointPosition p = clickedPoint(s);
        // OldPointTemps now holds the decoded previous readings, so the same slot gives the
        // point's earlier temperature.
        if (p.index >= 0)
            Label5[3]->setText(readingText(s.OldPointTemps[static_cast<std::size_t>(p.index)]));
    }
}

void SJfx::Command1_Click() {
    core::SharedState& s = core::shared();
    try {
        auto conn = connectionOf(s);
        // A missing connection becomes a DbError, so it reaches the same failure message as a
        // failed write.
        if (!conn) throw db::DbError(db::ErrorKind::Other, QStringLiteral("数据库未打开"));
        storeOpinion(*conn, s.CurHouseNo, core::parseTestTime(s.CurTestTime),
                     Combo1->currentText());
        // A fresh recordset in the table's own order replaces the shared one.
        auto fresh = std::make_shared<db::Recordset>();
        fresh->open(QStringLiteral("testdata"), conn, db::CursorType::Dynamic);
        // The new recordset opens before the old one closes, so a failed open keeps the old one in
        // place.
        if (s.data.RsTestData) s.data.RsTestData->close();
        s.data.RsTestData = fresh;
    } catch (const db::DbError& e) {
        core::windows::showFailure(QStringLiteral("保管员意见未能保存，数据库未作改动。"), e);
        return;
    }
    // These steps run only after a successful save; on failure the window stays open.
    s.MainViewState = 7;
    core::windows::unloadForm(this);
}

void SJfx::closeEvent(QCloseEvent* e) {
    // Closing turns into an unload, so the window is destroyed rather than only hidden.
    e->ignore();
    core::windows::unloadForm(this);
}

}  // namespace curves
