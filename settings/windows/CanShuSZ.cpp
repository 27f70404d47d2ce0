/*
 * Builds the measuring settings dialog, loads it from the shared state, the station's host marker
 * file and the measuring module, and sends edits back. The constructor runs buildControls, then
 * the numbered load steps, then connectControls, so no edit handler runs during loading. Some
 * choices act at once: kind, place, mode and version write the shared state, and host type creates
 * or removes the marker file. Everything else is only gathered by 应用 into a MeasureEntry for
 * applyMeasureSettings. Any edit enables 应用, while choosing a row in a section's combo reloads
 * that section and disables 应用.
 */
#include "settings/windows/CanShuSZ.h"

#include <QLabel>

#include "core/state/shared_state.h"
#include "core/windows/form_activation.h"
#include "core/windows/guarded_application.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_slot.h"
#include "platform/dialogs.h"
#include "platform/station_folder.h"
#include "settings/measuring/host_type_marker.h"
#include "settings/measuring/measuring_apply.h"
#include "settings/widgets/main_window_link.h"
#include "settings/widgets/window_frame.h"

namespace settings {

using namespace measuring;
namespace twips = core::windows::twips;

namespace {

// A named radio button placed in twips, 300 tall and 1300 wide unless a width is given.
QRadioButton* option(QWidget* parent, const QString& text, const char* name, int x, int y,
                     int w = 1300) {
    return placed(new QRadioButton(text, parent), QString::fromLatin1(name), x, y, w, 300);
}

// Each house's name is added with its house number as item data, and the first item is selected
// when there is any.
void fillHouses(QComboBox* c, const std::vector<HouseEntry>& houses) {
    for (const HouseEntry& h : houses) c->addItem(h.name, h.houseNo);
    if (c->count() > 0) c->setCurrentIndex(0);
}

// The selected item's data as an int, or nullopt when nothing is selected.
std::optional<int> chosen(const QComboBox* c) {
    if (c->currentIndex() < 0) return std::nullopt;
    return c->currentData().toInt();
}

}  // namespace

CanShuSZ::CanShuSZ(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CanShuSZ"));
    setWindowTitle(QStringLiteral("检测设置"));
    core::windows::trackForm(this);
    fixedWindow(this, 8580, 6495);
    buildControls();

    core::SharedState& s = core::shared();
    // 1. Host type by the marker file.
    (hostMarkerPresent(platform::stationFolder()) ? Option14 : Option13)->setChecked(true);
    // 2. Measuring kind.
    const bool resistance = s.MeasureKind == 2;
    (resistance ? Option2 : Option1)->setChecked(true);
    // 阻值恢复 is usable only for resistance checking (kind 2); any other stored kind loads as
    // temperature measuring.
    Command4->setEnabled(resistance);
    // 3. Local or remote.
    (s.RemoteMeasure != 0 ? Option4 : Option3)->setChecked(true);
    // Mirrors the stored remote choice onto the measurement window's 远程测量 button each time this
    // window is built.
    setRemoteMeasureButton(s.RemoteMeasure != 0);
    // 4. Measuring mode; another value keeps 实时测量.
    if (s.MeasureMode >= 1 && s.MeasureMode <= 3)
        modeGroup_->button(s.MeasureMode)->setChecked(true);
    // 5. Host version.
    if (s.HostVersion == 0) {
        Option11->setChecked(true);
        // Ver6.2 also disables 伪实时测量 and stores mode 2, overriding step 4. It enables 应用 too,
        // which step 10 disables again.
        chooseVer62();
    } else if (s.HostVersion == 1) {
        // Any other HostVersion keeps the Ver4100-K default from buildControls.
        Option12->setChecked(true);
    }
    // 6. The boxes of the settings row.
    const SystemBoxes b = systemBoxes(s);
    Combo1->setCurrentIndex(b.portIndex);
    Text2->setText(b.resistance);
    Text3->setText(b.waitTime);
    Text5->setText(b.outSensorPos);
    Text6->setText(b.unitType);
    // Only the outside checkboxes (2 and 3) come from the settings row; the inside ones come with
    // the wiring in step 9.
    Check1[2]->setChecked(b.hasOutTemp);
    Check1[3]->setChecked(b.hasOutHum);
    // 7. Unit parameters: every unit by its number, the first one shown.
    for (int unit : unitChoices(s)) Combo2->addItem(QString::number(unit), unit);
    // Only the first unit's parameters are loaded; a unit with no stored parameters leaves the
    // four boxes empty.
    if (Combo2->count() > 0) {
        Combo2->setCurrentIndex(0);
        if (auto p = unitParams(s, Combo2->currentData().toInt()))
            for (int i = 0; i < 4; ++i) Text1[i]->setText((*p)[i]);
    }
    // 8.
    if (Option1->isChecked()) Text2->setEnabled(false);
    // 9. Wiring and direction: every storehouse row, both on the first.
    const auto houses = wiringHouses(s);
    // Both combos list the same houses and start on the first one, whose wiring and direction are
    // loaded below.
    fillHouses(Combo3, houses);
    fillHouses(Combo4, houses);
    if (!houses.empty()) {
        loadWiring(houses.front().houseNo);
        // Without a stored direction, the 东南角向上 default from buildControls stays checked.
        if (auto d = directionIndex(s, houses.front().houseNo)) Option7[*d]->setChecked(true);
    }
    // 10.
    Text4->setText(s.DepotName);
    // Disabled last because chooseVer62 may have enabled it during loading.
    Command1->setEnabled(false);
    noDefaultButtons(this);
    // Connected only after loading, so none of the load steps runs an edit handler or writes the
    // shared state through one.
    connectControls();
}

// Creates every control in its default state; the constructor then overwrites these defaults from
// the stored values.
void CanShuSZ::buildControls() {
    auto* f = frame(this, QStringLiteral("检测参数"), 120, 120, 4080, 1740);
    label(f, QStringLiteral("串口选择"), 120, 330);
    Combo1 = placed(new QComboBox(f), QStringLiteral("Combo1"), 1200, 300, 1300);
    Combo1->addItems(kPortTexts);
    label(f, QStringLiteral("分机类型:"), 120, 690);
    Text6 =
        placed(new QLineEdit(QStringLiteral("512"), f), QStringLiteral("Text6"), 1200, 660, 1300);
    label(f, QStringLiteral("等待时间:"), 120, 1050);
    Text3 = placed(new QLineEdit(f), QStringLiteral("Text3"), 1200, 1020, 1300);
    label(f, QStringLiteral("（4--50 秒）"), 2580, 1050, 1400);
    label(f, QStringLiteral("仓库名称:"), 120, 1410);
    Text4 = placed(new QLineEdit(f), QStringLiteral("Text4"), 1200, 1380, 1300);
    // 仓库名称 shows the depot name read-only; 应用 does not collect it.
    Text4->setEnabled(false);
    label(f, QStringLiteral("（大小 514*270）"), 2580, 1410, 1450);

    f = frame(this, QString(), 120, 1920, 4080, 1020);
    Option1 = option(f, QStringLiteral("温度测量"), "Option1", 120, 180);
    Option2 = option(f, QStringLiteral("阻值校验"), "Option2", 1440, 180);
    label(f, QStringLiteral("电阻:"), 2760, 210, 500);
    Text2 = placed(new QLineEdit(f), QStringLiteral("Text2"), 3240, 180, 720);
    Option3 = option(f, QStringLiteral("本地测温"), "Option3", 120, 600);
    Option4 = option(f, QStringLiteral("远程测温"), "Option4", 1440, 600);
    // Button ids carry the stored values: kind 1 or 2, place 0 (local) or 1 (remote), mode 1 to 3,
    // version 0 or 1. idClicked therefore hands each handler the value to store.
    kindGroup_ = new QButtonGroup(this);
    kindGroup_->addButton(Option1, 1);
    kindGroup_->addButton(Option2, 2);
    placeGroup_ = new QButtonGroup(this);
    placeGroup_->addButton(Option3, 0);
    placeGroup_->addButton(Option4, 1);
    Option1->setChecked(true);
    Option3->setChecked(true);

    f = frame(this, QStringLiteral("测量方式"), 120, 3000, 4080, 660);
    Option8 = option(f, QStringLiteral("伪实时测量"), "Option8", 120, 270);
    Option9 = option(f, QStringLiteral("实时测量"), "Option9", 1440, 270);
    Option10 = option(f, QStringLiteral("系统初始化"), "Option10", 2700, 270);
    Option10->setEnabled(false);  // nothing enables it
    modeGroup_ = new QButtonGroup(this);
    modeGroup_->addButton(Option8, 1);
    modeGroup_->addButton(Option9, 2);
    modeGroup_->addButton(Option10, 3);
    Option9->setChecked(true);

    f = frame(this, QStringLiteral("版本"), 120, 3720, 1980, 900);
    Option11 = option(f, QStringLiteral("Ver6.2"), "Option11", 120, 270);
    Option12 = option(f, QStringLiteral("Ver4100-K"), "Option12", 120, 570);
    versionGroup_ = new QButtonGroup(this);
    versionGroup_->addButton(Option11, 0);
    versionGroup_->addButton(Option12, 1);
    Option12->setChecked(true);
    f = frame(this, QStringLiteral("主机类型"), 2220, 3720, 1980, 900);
    Option14 = option(f, QStringLiteral("KVT4-O"), "Option14", 120, 270);
    Option13 = option(f, QStringLiteral("Pirm7283"), "Option13", 120, 570);
    hostGroup_ = new QButtonGroup(this);
    // Host and mount buttons are added without chosen ids, so they are checked or connected one by
    // one rather than through idClicked.
    hostGroup_->addButton(Option14);
    hostGroup_->addButton(Option13);
    Option13->setChecked(true);

    f = frame(this, QStringLiteral("温度校准参数"), 120, 4680, 4080, 1260);
    label(f, QStringLiteral("分机选择"), 120, 270, 800);
    Combo2 = placed(new QComboBox(f), QStringLiteral("Combo2"), 960, 240, 900);
    Command3 = placed(new QPushButton(QStringLiteral("参数缺省"), f), QStringLiteral("Command3"),
                      1980, 210, 960, 360);
    Command4 = placed(new QPushButton(QStringLiteral("阻值恢复"), f), QStringLiteral("Command4"),
                      3000, 210, 960, 360);
    const QString units[] = {QStringLiteral("(0.1)"), QStringLiteral("(100)"),
                             QStringLiteral("(100)"), QStringLiteral("(0.1)")};
    for (int i = 0; i < 4; ++i) {
        // Two parameters per row: i 0 and 1 at y 660, i 2 and 3 at y 960, with x at 120 or 2100.
        const int x = 120 + 1980 * (i % 2), y = 660 + 300 * (i / 2) * 1;
        label(f, QStringLiteral("参数%1:").arg(i + 1), x, y + 30, 620);
        Text1.push_back(
            placed(new QLineEdit(f), QStringLiteral("Text1_%1").arg(i), x + 640, y, 660, 285));
        label(f, units[i], x + 1320, y + 30, 600);
    }

    f = frame(this, QStringLiteral("温湿位置"), 4320, 120, 4140, 3240);
    label(f, QStringLiteral("外温湿位置:"), 120, 300, 1100);
    Text5 = placed(new QLineEdit(QStringLiteral("1"), f), QStringLiteral("Text5"), 1260, 270, 800);
    label(f, QStringLiteral("分机/点数"), 2160, 300, 1000);
    label(f, QStringLiteral("外温:"), 120, 660, 600);
    label(f, QStringLiteral("外湿:"), 2160, 660, 600);
    // All four checkboxes are created first and placed afterwards: 2 and 3 in the outside row
    // here, 0 and 1 in the inside rows below.
    for (int i = 0; i < 4; ++i) {
        auto* c = new QCheckBox(QStringLiteral("有"), f);
        c->setObjectName(QStringLiteral("Check1_%1").arg(i));
        Check1.push_back(c);
    }
    twips::place(Check1[2], 780, 630, 700, 300);
    twips::place(Check1[3], 2820, 630, 700, 300);
    label(f, QStringLiteral("仓房选择"), 120, 1050, 900);
    Combo3 = placed(new QComboBox(f), QStringLiteral("Combo3"), 1080, 1020, 1500);
    label(f, QStringLiteral("内温湿安装:"), 120, 1440, 1100);
    Option5 = option(f, QStringLiteral("分机板"), "Option5", 1260, 1410, 1100);
    Option6 = option(f, QStringLiteral("分线器"), "Option6", 2460, 1410, 1100);
    mountGroup_ = new QButtonGroup(this);
    mountGroup_->addButton(Option5);
    mountGroup_->addButton(Option6);
    Option5->setChecked(true);
    const QString heads[] = {QStringLiteral("付线"), QStringLiteral("分线器"),
                             QStringLiteral("点")};
    for (int k = 0; k < 3; ++k) label(f, heads[k], 1980 + 700 * k, 1800, 680);
    for (int row = 0; row < 2; ++row) {
        const int y = 2130 + 420 * row;
        label(f, row == 0 ? QStringLiteral("内温位置:") : QStringLiteral("内湿位置:"), 120, y + 30,
              1000);
        twips::place(Check1[row], 1140, y, 700, 300);
        // Row 0 fills Text7 (temperature) and row 1 fills Text8 (humidity), each with three boxes
        // under the 付线, 分线器 and 点 headings.
        auto& boxes = row == 0 ? Text7 : Text8;
        for (int k = 0; k < 3; ++k)
            boxes.push_back(placed(new QLineEdit(f),
                                   QStringLiteral("%1_%2").arg(row == 0 ? "Text7" : "Text8").arg(k),
                                   1980 + 700 * k, y, 620));
    }
    Command5 = placed(new QPushButton(QStringLiteral("温湿位置缺省"), f),
                      QStringLiteral("Command5"), 2580, 1005, 1440, 360);
    // The position boxes start disabled to match the 分机板 default.
    setPositionBoxes(false);

    f = frame(this, QStringLiteral("电缆方向"), 4320, 3420, 4140, 1560);
    label(f, QStringLiteral("仓房选择"), 120, 330, 900);
    Combo4 = placed(new QComboBox(f), QStringLiteral("Combo4"), 1080, 300, 1500);
    directionGroup_ = new QButtonGroup(this);
    const QString directions[] = {QStringLiteral("东南角向上"), QStringLiteral("东北角向下"),
                                  QStringLiteral("西北角向下"), QStringLiteral("西南角向上")};
    for (int i = 0; i < 4; ++i) {
        auto* o = placed(new QRadioButton(directions[i], f), QStringLiteral("Option7_%1").arg(i),
                         120 + 2000 * (i % 2), 720 + 360 * (i / 2), 1900, 300);
        // Ids 0 to 3 follow Option7's order, so a stored direction index selects the button
        // directly.
        directionGroup_->addButton(o, i);
        Option7.push_back(o);
    }
    Option7[0]->setChecked(true);

    Command1 = placed(new QPushButton(QStringLiteral("应用"), this), QStringLiteral("Command1"),
                      4560, 5400, 1100, 420);
    Command2 = placed(new QPushButton(QStringLiteral("关闭"), this), QStringLiteral("Command2"),
                      5880, 5400, 1100, 420);
    Command6 = placed(new QPushButton(QStringLiteral("设置完成"), this), QStringLiteral("Command6"),
                      7200, 5400, 1140, 420);
}

void CanShuSZ::connectControls() {
    core::SharedState& s = core::shared();
    for (QLineEdit* t : {Text2, Text3, Text5, Text6})
        connect(t, &QLineEdit::textEdited, this, &CanShuSZ::edited);
    for (QLineEdit* t : Text1) connect(t, &QLineEdit::textEdited, this, &CanShuSZ::edited);
    for (QLineEdit* t : Text7) connect(t, &QLineEdit::textEdited, this, &CanShuSZ::edited);
    for (QLineEdit* t : Text8) connect(t, &QLineEdit::textEdited, this, &CanShuSZ::edited);
    connect(Combo1, &QComboBox::activated, this, &CanShuSZ::edited);
    // The outside checkboxes only mark an edit; the inside ones also switch their row of position
    // boxes.
    for (int i : {2, 3}) connect(Check1[i], &QCheckBox::clicked, this, &CanShuSZ::edited);
    for (int row : {0, 1})
        connect(Check1[row], &QCheckBox::clicked, this, [this, row](bool on) {
            // Enables or disables that row's three boxes with the checkbox, then marks an edit.
            for (QLineEdit* t : row == 0 ? Text7 : Text8) t->setEnabled(on);
            edited();
        });

    // Stores the kind in the shared state at once, and enables 电阻 and 阻值恢复 only for resistance
    // checking (id 2).
    connect(kindGroup_, &QButtonGroup::idClicked, this, [this, &s](int kind) {
        s.MeasureKind = std::int16_t(kind);
        Text2->setEnabled(kind == 2);
        Command4->setEnabled(kind == 2);
    });
    // Stores 0 or 1 in RemoteMeasure at once and updates the measurement window's remote button.
    connect(placeGroup_, &QButtonGroup::idClicked, this, [this, &s](int remote) {
        s.RemoteMeasure = std::int16_t(remote);
        setRemoteMeasureButton(remote != 0);
        edited();
    });
    connect(modeGroup_, &QButtonGroup::idClicked, this, [this, &s](int mode) {
        s.MeasureMode = std::int16_t(mode);
        edited();
    });
    // Ver6.2 goes through chooseVer62; Ver4100-K stores 1 and re-enables 伪实时测量 without changing
    // the mode.
    connect(versionGroup_, &QButtonGroup::idClicked, this, [this, &s](int version) {
        if (version == 0) {
            chooseVer62();
        } else {
            s.HostVersion = 1;
            Option8->setEnabled(true);
            edited();
        }
    });
    // The host type lives in the marker file: KVT4-O creates it and Pirm7283 removes it, at once
    // and without 应用.
    connect(Option14, &QRadioButton::clicked, this,
            [] { createHostMarker(platform::stationFolder()); });
    connect(Option13, &QRadioButton::clicked, this,
            [] { removeHostMarker(platform::stationFolder()); });

    connect(Option5, &QRadioButton::clicked, this, [this] {
        edited();
        // Choosing 分机板 disables all six position boxes.
        setPositionBoxes(false);
        Command5->setEnabled(true);
    });
    connect(Option6, &QRadioButton::clicked, this, [this] {
        edited();
        // Choosing 分线器 enables a row only if its 有 box is ticked, then refills the boxes from the
        // selected house's stored wiring, if there is any.
        for (QLineEdit* t : Text7) t->setEnabled(Check1[0]->isChecked());
        for (QLineEdit* t : Text8) t->setEnabled(Check1[1]->isChecked());
        if (auto house = chosen(Combo3)) {
            if (auto w = wiring(core::shared(), *house)) {
                for (int k = 0; k < 3; ++k) {
                    Text7[k]->setText(w->temp[k]);
                    Text8[k]->setText(w->hum[k]);
                }
            }
        }
    });
    connect(directionGroup_, &QButtonGroup::idClicked, this, &CanShuSZ::edited);

    connect(Combo2, &QComboBox::activated, this, &CanShuSZ::Combo2_Click);
    connect(Combo3, &QComboBox::activated, this, &CanShuSZ::Combo3_Click);
    connect(Combo4, &QComboBox::activated, this, &CanShuSZ::Combo4_Click);
    connect(Command1, &QPushButton::clicked, this, &CanShuSZ::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &CanShuSZ::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &CanShuSZ::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &CanShuSZ::Command5_Click);
    // 关闭 and 设置完成 both unload the window; neither applies pending edits.
    connect(Command2, &QPushButton::clicked, this, [this] { core::windows::unloadForm(this); });
    connect(Command6, &QPushButton::clicked, this, [this] { core::windows::unloadForm(this); });
}

void CanShuSZ::edited() {
    Command1->setEnabled(true);
}

// Ver6.2 allows no 伪实时测量: the option is disabled, 实时测量 (mode 2) is checked and stored, and the
// change counts as an edit.
void CanShuSZ::chooseVer62() {
    core::SharedState& s = core::shared();
    s.HostVersion = 0;
    Option8->setEnabled(false);
    Option9->setChecked(true);
    s.MeasureMode = 2;
    edited();
}

void CanShuSZ::setPositionBoxes(bool on) {
    for (QLineEdit* t : Text7) t->setEnabled(on);
    for (QLineEdit* t : Text8) t->setEnabled(on);
}

// Loads a house's stored wiring into the 温湿位置 frame; with none stored, every control keeps its
// state. 分线器 mounting enables all six boxes and 温湿位置缺省 whatever the 有 boxes say, and 分机板 disables
// them.
void CanShuSZ::loadWiring(int houseNo) {
    const auto w = wiring(core::shared(), houseNo);
    if (!w) return;
    Check1[0]->setChecked(w->hasTemp);
    Check1[1]->setChecked(w->hasHum);
    for (int k = 0; k < 3; ++k) {
        Text7[k]->setText(w->temp[k]);
        Text8[k]->setText(w->hum[k]);
    }
    (w->onBoard ? Option5 : Option6)->setChecked(true);
    setPositionBoxes(!w->onBoard);
    Command5->setEnabled(!w->onBoard);
}

// Loads the chosen unit's four parameters; 应用 is disabled both before and after the load.
void CanShuSZ::Combo2_Click() {
    Command1->setEnabled(false);
    if (auto unit = chosen(Combo2))
        if (auto p = unitParams(core::shared(), *unit))
            for (int i = 0; i < 4; ++i) Text1[i]->setText((*p)[i]);
    Command1->setEnabled(false);
}

void CanShuSZ::Combo3_Click() {
    Command1->setEnabled(false);
    if (auto house = chosen(Combo3)) loadWiring(*house);
}

// Shows the chosen house's stored direction; without one, the previously checked button stays.
void CanShuSZ::Combo4_Click() {
    if (auto house = chosen(Combo4))
        if (auto d = directionIndex(core::shared(), *house)) Option7[*d]->setChecked(true);
    Command1->setEnabled(false);
}

void CanShuSZ::Command3_Click() {
    // The default parameters depend on the unit frame length in the shared state.
    const UnitParams p = defaultUnitParams(core::shared().UnitFrameLength);
    for (int i = 0; i < 4; ++i) Text1[i]->setText(p[i]);
    edited();
}

// Asks for confirmation and, on Yes, only shows kRestoreNothing; no value changes here.
void CanShuSZ::Command4_Click() {
    if (platform::msgBox(kRestoreQuestion, platform::MsgButtons::YesNo, QStringLiteral("注意")) !=
        platform::MsgResult::Yes)
        return;
    platform::msgBox(kRestoreNothing);
}

void CanShuSZ::Command5_Click() {
    // Defaults are filled only with 分线器 mounting, the only mode whose position boxes are edited.
    if (!Option6->isChecked()) return;
    const Position t = defaultTempPosition(), h = defaultHumPosition();
    for (int k = 0; k < 3; ++k) {
        Text7[k]->setText(t[k]);
        Text8[k]->setText(h[k]);
    }
    edited();
}

// Gathers every section's current values into one MeasureEntry, whichever section was edited, and
// applies them together.
void CanShuSZ::Command1_Click() {
    Command1->setEnabled(false);
    core::SharedState& s = core::shared();
    MeasureEntry e;
    e.system.portIndex = Combo1->currentIndex();
    e.system.resistance = Text2->text();
    e.system.waitTime = Text3->text();
    e.system.outSensorPos = Text5->text();
    e.system.unitType = Text6->text();
    e.system.hasOutTemp = Check1[2]->isChecked();
    e.system.hasOutHum = Check1[3]->isChecked();
    e.remote = Option4->isChecked();
    // std::max turns a checkedId of -1 (no mode checked) into 1, 伪实时测量.
    e.measureMode = std::max(1, modeGroup_->checkedId());
    e.hostVersion = Option11->isChecked() ? 0 : 1;
    // The unit, wiring house and direction house are nullopt when their combo has no selection.
    e.unit = chosen(Combo2);
    for (int i = 0; i < 4; ++i) e.params[i] = Text1[i]->text();
    e.wiringHouse = chosen(Combo3);
    e.wiring.onBoard = Option5->isChecked();
    e.wiring.hasTemp = Check1[0]->isChecked();
    e.wiring.hasHum = Check1[1]->isChecked();
    for (int k = 0; k < 3; ++k) {
        e.wiring.temp[k] = Text7[k]->text();
        e.wiring.hum[k] = Text8[k]->text();
    }
    e.directionHouse = chosen(Combo4);
    e.directionIndex = directionGroup_->checkedId();

    const ApplyResult r = applyMeasureSettings(s, e);
    // The result alone decides whether 等待时间 is emptied after applying.
    if (r.clearWaitTime) Text3->clear();
    if (r.dbFailure)
        core::windows::tellFailure(r.message);
    else if (!r.message.isEmpty())
        platform::msgBox(r.message, platform::MsgButtons::Ok, r.title);
    // The ventilation buttons change only when the result says so; they are enabled for any host
    // version except Ver6.2 (0).
    if (r.ventilationFollows) setVentilationButtons(s.HostVersion != 0);
}

}  // namespace settings
