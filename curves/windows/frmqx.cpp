/*
 * Draws the curve window's chart. At load it builds the value axis once. On each activation it
 * clears the month tables, rebuilds the time axis and its optional alarm line for the current
 * CurveMode, and asks the layer-curve or point-curve builders for a CurveDrawing. paintEvent
 * paints the axes, labels and segments from that drawing. Legend button i stands for curve i:
 * curveShown_ holds -1 (shown) or 0 (hidden) per button, segmentShown_ holds one flag per segment,
 * and XianS_Click keeps the two in step. Legend clicks do nothing until showDrawing has set
 * curvesDrawn_ to 2.
 */
#include "curves/windows/frmqx.h"

#include <QPainter>
#include <QPainterPath>

#include "core/state/shared_state.h"
#include "core/stats/alarm_level.h"
#include "core/stats/layer_statistics.h"
#include "core/windows/form_activation.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_slot.h"
#include "curves/chart/layer_curves.h"
#include "curves/chart/point_curves.h"
#include "curves/values/curve_loader.h"
#include "platform/db/db_failure.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "print/printing/window_print.h"

namespace curves {

namespace twips = core::windows::twips;

namespace {

// Starting size of curveShown_; showDrawing grows it when a drawing has more legend entries, and
// nothing shrinks it.
constexpr int kLegendSlots = 13;  // the design's legend state; grows with the curves

// Converts twips to pixels at 15 twips per pixel, e.g. (2400, 3840) becomes (160, 256).
QPointF px(double x, double y) {
    return QPointF(x / 15.0, y / 15.0);
}

// Sets both WindowText, used by labels, and Text, used by line edits, so one helper colours either
// kind of widget.
void colourText(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

// The colour is also stored in the property "backColour", where it can be read back without
// parsing the style sheet.
void legendColour(QPushButton* b, const QColor& c) {
    b->setAutoFillBackground(true);
    b->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
    b->setProperty("backColour", c);
}

}  // namespace

frmqx::frmqx(FrmqxVariables& vars, QWidget* parent) : QDialog(parent), vars_(vars) {
    setWindowTitle(QStringLiteral("曲线"));
    core::windows::setDecorations(this, {true, false, false, true, true});
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Every position and size below is in twips, measured from the window's top-left corner;
    // maximising the window does not move or scale them.
    twips::resize(this, 12000, 10500);
    setWindowState(Qt::WindowMaximized);

    QFont big(QStringLiteral("宋体"));
    big.setPointSizeF(14.25);
    LTitle =
        twips::label(this, QStringLiteral("仓温曲线图"), 2640, 2040, 5775, 255, Qt::AlignCenter);
    LTitle->setFont(big);
    Printcom = twips::button(this, QStringLiteral("打印"), 8640, 2520, 735, 375);
    Backcom = twips::button(this, QStringLiteral("退出"), 9960, 2520, 735, 375);
    Label1 = twips::label(this, QStringLiteral("温度比例（1:1）\n 湿度比例（1:2）"), 8880, 3120,
                          1815, 495);
    QFont f12(QStringLiteral("宋体"));
    f12.setPointSize(12);
    Label1->setFont(f12);
    colourText(Label1, Qt::blue);
    Label3 = twips::label(this, QStringLiteral("℃/%"), 1320, 3720, 735, 255);
    QFont italic = big;
    italic.setItalic(true);
    Label3->setFont(italic);
    colourText(Label3, Qt::blue);
    QuanX = twips::button(this, QStringLiteral("清除"), 9360, 3840, 855, 375);
    // The three value boxes start hidden; they appear only when a drawing sets boxesShown.
    const int boxLefts[3] = {2520, 3720, 5160};
    for (int i = 0; i < 3; ++i) {
        Text3[size_t(i)] = new QLineEdit(this);
        twips::place(Text3[size_t(i)], boxLefts[i], 3840, 1095, 255);
        Text3[size_t(i)]->setFrame(false);
        Text3[size_t(i)]->setReadOnly(true);
        colourText(Text3[size_t(i)], Qt::blue);
        Text3[size_t(i)]->hide();
    }
    XianS.push_back(twips::button(this, QStringLiteral("内温"), 9360, 4320, 855, 375));
    // Only the design button exists at this point; showLegend later recaptions and recolours it
    // and adds one button per further legend entry.
    legendColour(XianS[0], palette().color(QPalette::Button));
    Label2 = twips::label(this, QStringLiteral("日期"), 1560, 7680, 615, 255);
    Label2->setFont(big);
    colourText(Label2, Qt::blue);
    Label4 = twips::label(this, QStringLiteral("报警温度"), 1320, 6720, 855, 255);
    colourText(Label4, Qt::red);
    // The alarm caption is shown only when BuildTimeAxis draws the alarm line, and it is placed
    // beside that line.
    Label4->hide();

    connect(Printcom, &QPushButton::clicked, this, [this] { Printcom_Click(); });
    connect(Backcom, &QPushButton::clicked, this, [this] { Backcom_Click(); });
    connect(QuanX, &QPushButton::clicked, this, [this] { QuanX_Click(); });
    connect(XianS[0], &QPushButton::clicked, this, [this] { XianS_Click(0); });

    // Load: every curve shown, the value axis, nothing drawn yet.
    curveShown_.assign(kLegendSlots, -1);
    valueAxis_ = BuildTemperatureAxis();
    // At 1, XianS_Click ignores every click until a drawing has been shown.
    curvesDrawn_ = 1;
    // Form_Activate is handed over here as the activation callback, so each activation redraws
    // from the database.
    core::windows::trackForm(this, [this] { Form_Activate(); });
}

void frmqx::Form_Activate() {
    // Clearing the month columns and counts first means openyue and drawLayerCurves, which both
    // use vars_.tables, start from empty tables rather than from the previous activation's values.
    for (auto& m : vars_.tables.months) m.clear();  // the month columns
    vars_.tables.monthCount.fill(0);
    for (auto* t : Text3) t->hide();
    BuildTimeAxis();
    DrawCurvesByMode();
    update();
}

// Only modes 1, 4 and 5 compute an alarm value, from the first AlarmStats entry plus AlarmMargin:
// 30 and 2 put the line at 32. When CountAlarmPoints returns a refusal for the shown measurement,
// the line is suppressed.
void frmqx::BuildTimeAxis() {
    auto& s = core::shared();
    const int mode = s.CurveMode;
    double alarm = 0;
    bool refused = false;
    if (mode == 1 || mode == 4 || mode == 5) {
        refused = !core::CountAlarmPoints(s.CurHouseNo, core::kSourceShown, s).isEmpty();
        alarm = s.AlarmStats[0] + double(s.AlarmMargin);
    }
    timeAxis_ = curves::BuildTimeAxis(mode, alarm);
    // No alarm line from a value no window takes (the main window told it).
    if (refused) timeAxis_.alarmShown = false;
    Label2->setText(timeAxis_.title);
    if (timeAxis_.alarmShown) {
        // The caption's top sits 0.4 of its 255-twip height above the line, truncated: alarmY 6000
        // gives 6000 - 102 = 5898.
        const int top = int(timeAxis_.alarmY - 0.4 * 255);
        // Places the caption's right edge 150 twips left of the value axis.
        twips::place(Label4, kX0 - 855 - 150, top, 855, 255);
        Label4->show();
    } else {
        Label4->hide();
    }
}

// Modes 1, 2 and 5 draw layer curves from the month tables; modes 3 and 4 draw point curves from
// rows read for the period. Any other mode draws nothing new, so drawing_ and the legend stay as
// they were.
void frmqx::DrawCurvesByMode() {
    auto& s = core::shared();
    const int mode = s.CurveMode;
    if (mode == 1 || mode == 2 || mode == 5) {
        const QString error = openyue(s, vars_.tables);
        // An openyue error is shown, but drawing still goes ahead with whatever the tables hold.
        if (!error.isEmpty()) platform::msgBox(error);
        LayerCurveInput in{mode,           s.CurHouseName, s.CurTestYear,
                           s.CurTestMonth, s.LayerCount,   s.YearCurveJoin};
        showDrawing(drawLayerCurves(in, vars_.tables));
    } else if (mode == 3 || mode == 4) {
        const PointCurveInput in = pointCurveInputOf(s, mode);
        // The month's points keep the open recordset in date order, as the
        // rest of the station expects after this window has read it.
        if (mode == 4 && s.data.RsTestData) s.data.RsTestData->setSort(QStringLiteral("TestDate"));
        std::vector<MeasurementRow> rows;
        const Period p = periodOf(mode, s.CurTestYear, s.CurTestMonth);
        try {
            // An invalid period reads nothing. After a refusal or a database failure, rows stays
            // empty, and drawPointCurves runs in every case.
            if (p.valid()) rows = readMeasurementRows(s, s.CurHouseNo, p.from, p.to);
        } catch (const RecordRefused& e) {
            platform::msgBox(e.refusal());
        } catch (const std::exception& e) {
            platform::msgBox(db::failureText(e));
        }
        showDrawing(drawPointCurves(in, rows, s.OldPointTemps));
    }
}

// Moves the drawing in and updates the caption, title and boxes. For a quarter the first two
// time-axis labels are replaced, but never more labels than the axis holds. The segment flags
// restart as all shown for the new segments.
void frmqx::showDrawing(CurveDrawing d) {
    drawing_ = std::move(d);
    setWindowTitle(drawing_.caption);
    LTitle->setText(drawing_.title);
    for (size_t i = 0; i < 3; ++i) {
        Text3[i]->setText(drawing_.boxes[i]);
        Text3[i]->setVisible(drawing_.boxesShown);
    }
    if (drawing_.relabelQuarter)
        for (size_t i = 0; i < 2 && i < timeAxis_.labels.size(); ++i)
            timeAxis_.labels[i].text = drawing_.quarterLabels[i];
    // New legend entries are added as shown (-1); existing states keep their values.
    if (curveShown_.size() < drawing_.legend.size()) curveShown_.resize(drawing_.legend.size(), -1);
    segmentShown_.assign(drawing_.segments.size(), true);
    showLegend();
    curvesDrawn_ = 2;
}

void frmqx::showLegend() {
    // Run-time buttons go; element 0 stays and the drawing's buttons follow it.
    while (XianS.size() > 1) {
        delete XianS.back();
        XianS.pop_back();
    }
    for (size_t i = 0; i < drawing_.legend.size(); ++i) {
        const auto& e = drawing_.legend[i];
        if (i > 0) {
            // Entry 0 reuses the design button. Every later entry gets a new button at its twips
            // rectangle, whose slot captures the button's index by value.
            XianS.push_back(twips::button(this, e.caption, e.left, e.top, e.width, e.height));
            const int index = int(i);
            connect(XianS.back(), &QPushButton::clicked, this,
                    [this, index] { XianS_Click(index); });
        }
        XianS[i]->setText(e.caption);
        legendColour(XianS[i], e.colour);
        XianS[i]->show();
        // Puts the button above any sibling widget it may overlap.
        XianS[i]->raise();
    }
}

// Flips one curve. State 0 shows every segment whose curve equals index and becomes -1; state -1
// hides them and becomes 0; any other value is left alone. For example, index 2 at -1 hides curve
// 2's segments and becomes 0.
void frmqx::XianS_Click(int index) {
    if (curvesDrawn_ == 1 || index < 0 || size_t(index) >= curveShown_.size()) return;
    const std::int16_t state = curveShown_[size_t(index)];
    if (state != -1 && state != 0) return;
    const bool show = state == 0;
    for (size_t i = 0; i < drawing_.segments.size(); ++i)
        if (drawing_.segments[i].curve == index) segmentShown_[i] = show;
    curveShown_[size_t(index)] = show ? -1 : 0;
    update();
}

void frmqx::QuanX_Click() {
    // Tag 1, the starting value with the caption "清除", sets each state to -1 so that the following
    // click hides the curve. Tag 0 sets each state to 0 so that the click shows it. Before any
    // drawing the states are still overwritten, but no segment changes.
    const bool hideAll = quanXTag_ != 0;
    // Only buttons that also have a state entry are touched.
    for (size_t i = 0; i < XianS.size() && i < curveShown_.size(); ++i) {
        curveShown_[i] = hideAll ? -1 : 0;
        XianS_Click(int(i));
    }
    QuanX->setText(hideAll ? QStringLiteral("全选") : QStringLiteral("清除"));
    quanXTag_ = hideAll ? 0 : 1;
}

void frmqx::Printcom_Click() {
    // The three buttons are hidden so the captured window image leaves them out; they are shown
    // again whether or not printing worked.
    Printcom->hide();
    QuanX->hide();
    Backcom->hide();
    const print::PrintJob job = print::printWindowImage(*this, QStringLiteral("frmqx"));
    if (!job.ok)  // with the cause: no printer, a full disk, …
        platform::msgBox(QStringLiteral("曲线不能被打印!") +
                         (job.message.isEmpty() ? QString() : QLatin1Char('\n') + job.message));
    Backcom->show();
    Printcom->show();
    QuanX->show();
}

void frmqx::Backcom_Click() {
    core::windows::unloadForm(this);
}

void frmqx::paintEvent(QPaintEvent* e) {
    // The base class paints the white background first; everything below is drawn over it in twips
    // converted by px.
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    auto line = [&](const TwipsLine& l) { p.drawLine(px(l.x1, l.y1), px(l.x2, l.y2)); };
    auto text = [&](const AxisLabel& l, Qt::Alignment align) {
        p.drawText(QRectF(px(l.left, l.top), px(l.left + l.width, l.top + l.height)), align,
                   l.text);
    };
    p.setPen(QPen(Qt::black, 1));
    // The axes and their arrowheads.
    line({kX0, 3720, kX0, 9720});
    line({kX0, 3600, 2160, 3840});
    line({kX0, 3600, 2400, 3840});
    line({1680, kY0, kTimeAxisEndX, kY0});
    line({8640, kY0, 8400, 7440});
    line({8640, kY0, 8400, 7680});
    for (const auto& t : valueAxis_.ticks) line(t);
    for (const auto& t : timeAxis_.ticks) line(t);
    for (const auto& l : valueAxis_.labels) text(l, Qt::AlignRight | Qt::AlignVCenter);
    for (const auto& l : timeAxis_.labels) text(l, Qt::AlignCenter);
    if (timeAxis_.alarmShown) {
        // The dashed red alarm line spans the whole time axis at alarmY.
        p.setPen(QPen(Qt::red, 1, Qt::DashLine));
        line({kX0, timeAxis_.alarmY, kTimeAxisEndX, timeAxis_.alarmY});
    }
    // Segments two pixels wide; one of zero length is a dot.
    for (size_t i = 0; i < drawing_.segments.size(); ++i) {
        // segmentShown_ has one flag per segment, because showDrawing sizes it from the same
        // drawing.
        if (!segmentShown_[i]) continue;
        const auto& s = drawing_.segments[i];
        p.setPen(QPen(s.colour, 2, Qt::SolidLine, Qt::RoundCap));
        if (s.line.x1 == s.line.x2 && s.line.y1 == s.line.y2)
            p.drawPoint(px(s.line.x1, s.line.y1));
        else
            line(s.line);
    }
}

}  // namespace curves
