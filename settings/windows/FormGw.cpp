#include "settings/windows/FormGw.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>

#include "core/lookups/house_lookups.h"
#include "core/stats/layer_statistics.h"
#include "core/windows/twips_builders.h"
#include "platform/twips.h"
#include "settings/alarms/high_point_list.h"
#include "settings/widgets/window_frame.h"
#include "settings/windows/Form2.h"

namespace settings {

namespace twips = core::windows::twips;

namespace {

// The list's lines are built with fixed widths: only a fixed-pitch font that
// also draws the CJK layer labels keeps their columns under the headings.
// Its half-width cell is sized to the 90 twips of the station's 9-point
// 宋体, so a line fits the box and each column starts under its heading.
QFont listFont() {
    QFont f;
    f.setFamilies({QStringLiteral("WenQuanYi Micro Hei Mono"),
                   QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("Sarasa Mono SC"),
                   QStringLiteral("NSimSun"), QStringLiteral("新宋体"),
                   QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    constexpr int kProbePx = 100;
    f.setPixelSize(kProbePx);
    const qreal cell = QFontMetricsF(f).horizontalAdvance(QLatin1Char('0'));
    const int cellPx = platform::twipsToPx(90);
    if (cell > 0) f.setPixelSize(std::max(8, int(kProbePx * cellPx / cell)));
    return f;
}

}  // namespace

QString buildHighPointList(const QString& houseName, int mode) {
    core::SharedState& s = core::shared();
    // The alarm window shows no figures from a value no window takes, nor
    // does the list.
    if (!s.AlarmProblem.isEmpty()) return {};
    const float threshold = static_cast<float>(s.AlarmStats[0]) + s.AlarmMargin;
    auto scan = [&](const core::Readings& readings) {
        const HighPointGrid grid{s.RowCount, s.ColCount, s.LayerCount, s.CableOrientation,
                                 s.CurHouseKind > 0};
        return highPointText(collectHighPoints(readings, grid, threshold));
    };
    if (mode == 1) return scan(s.PointTemps);
    QString text;
    try {
        const std::int16_t no = core::HouseNoOf(houseName, s);
        withHouseGrid(s, houseName, no, [&] { text = scan(s.OldPointTemps); });
    } catch (const db::DbError&) {
    }
    return text;
}

FormGw::FormGw(const Form2& alarm, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("查看高温"));
    fixedWindow(this, 4920, 5745);
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(12);
    Label2 = twips::label(this, QString(), 360, 240, 1455, 300, Qt::AlignRight | Qt::AlignVCenter);
    Label1 = twips::label(this, QStringLiteral("高温情况"), 1920, 240, 1455, 300);
    Label2->setFont(font);
    Label1->setFont(font);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    twips::place(line, 120, 600, 4680, 30);
    LabelValue = twips::label(this, QStringLiteral("高温值"), 660, 1080, 900, 255);
    LabelWZ = twips::label(this, QStringLiteral("高温位置"), 1920, 1080, 1000, 255);
    LabelC = twips::label(this, QStringLiteral("高温层数"), 3300, 1080, 1000, 255);
    Text1 = new QPlainTextEdit(this);
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFont(listFont());
    twips::place(Text1, 360, 1440, 4215, 3375);
    Command1 = twips::button(this, QStringLiteral("关闭"), 1800, 5160, 1215, 375);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    // The list follows what the alarm window shows: its storehouse's name
    // and whether its figures count the shown readings or a walked row's.
    const QString name = alarm.Label4->text();
    Label2->setText(name);
    const bool shown = alarm.walk().source == core::kSourceShown;
    mode_ = shown && name == core::shared().CurHouseName ? 1 : 2;
    Text1->setPlainText(
        buildHighPointList(name, mode_).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

}  // namespace settings
