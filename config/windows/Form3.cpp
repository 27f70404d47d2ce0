/*
 * Browses the storehouse rows of the shared RsBuildInfor recordset one at a time, with BrowsePos
 * as the 1-based current position and HouseTotal as the row count. showRow copies the current row
 * into the boxes and snapshots it in shown_. 添加 and 修改 set EditMode to 1 or 2 and unlock the
 * boxes. 保存 validates them with checkStorehouseBoxes, calls addStorehouse or changeStorehouse,
 * requeries the storehouse tables and locates the saved row again. When a service reports that
 * another program changed the row, showFileAgain requeries and restarts from the first storehouse.
 * 导入 works only during an add: it fills the boxes from a layout file and saves with pendingLayout_
 * pointing at the layout overrides.
 */
#include "config/windows/Form3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config/layout/layout_import.h"
#include "config/widgets/box_text.h"
#include "core/dialogs/Form9.h"
#include "core/layout/layout_file.h"
#include "core/windows/guarded_application.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "platform/dialogs.h"
#include "platform/twips.h"

namespace config {

namespace twips = core::windows::twips;

namespace {

// Key presses in the boxes enable 保存 (keys are not filtered).
class KeyWatch : public QObject {
public:
    KeyWatch(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
    // Returning false lets every key still reach the box. Any key press, even a navigation key,
    // enables 保存.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) f_();
        return false;
    }

private:
    std::function<void()> f_;
};

}  // namespace

Form3::Form3(QWidget* parent) : Form3(core::shared(), parent) {}

Form3::Form3(core::SharedState& s, QWidget* parent) : QDialog(parent), s_(s) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("仓房布点"));
    twips::fixedSize(this, 7320, 3720);
    core::windows::setDecorations(this, core::windows::kDialogDecorations);
    buildControls();
    twips::centreOnScreen(this);
    // Must come after buildControls, because it fills and enables the widgets built there.
    Form_Load();
}

void Form3::buildControls() {
    // Each label sits 1110 twips left of its box: a box at 1560 gets its label at 450, the same
    // left edge used for the TypeCode label placed by hand.
    auto box = [this](const char* name, const char* label, int left, int top) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        twips::place(e, left, top, 855, 285);
        if (label)
            twips::label(this, QString::fromUtf8(label), left - 1110, top + 30, 1080, 255,
                         Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };
    // kszT indices follow the recordset columns 0 to 5 (name, unit, splitters, length, width,
    // height), so their screen order differs from their index order.
    kszT[0] = box("kszT_0", "仓名称:", 1560, 360);
    kszT1 = box("kszT1", "仓编号:", 1560, 840);
    kszT1->setEnabled(false);
    kszT[1] = box("kszT_1", "分机号:", 1560, 1320);
    TypeCode = twips::combo(this, 1560, 1800, 855, 285);
    TypeCode->setObjectName(QStringLiteral("TypeCode"));
    twips::label(this, QStringLiteral("仓类型:"), 450, 1830, 1080, 255,
                 Qt::AlignRight | Qt::AlignVCenter);
    kszT[3] = box("kszT_3", "长/圈数", 3960, 360);
    kszT[4] = box("kszT_4", "宽/电缆数", 3960, 840);
    kszT[5] = box("kszT_5", "高/层数", 3960, 1320);
    WaiWS = box("WaiWS", "外温/湿位置:", 3960, 1800);
    kszT[2] = box("kszT_2", "中继器个数", 6120, 360);
    Check1 = new QCheckBox(QStringLiteral("温度修正"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // Three states are used. showRow shows a stored "on" as PartiallyChecked, and every state
    // other than Unchecked counts as on.
    Check1->setTristate(true);
    twips::place(Check1, 4920, 840, 1140, 285);
    Text1 = box("Text1", nullptr, 6120, 840);
    Text1->setToolTip(QStringLiteral("小于或等于10为正修正，大于10为负修正"));
    NeiWS = box("NeiWS", "仓温/湿位置", 6120, 1800);
    for (int i = 0; i < 6; ++i) {
        budianc[i] = new QLineEdit(this);
        budianc[i]->setObjectName(QStringLiteral("budianc_%1").arg(i));
        // At x = 7400 + 900 * i these boxes lie beyond the window's 7320-twip width and are hidden
        // as well. They still carry columns 10 to 15 through boxes().
        twips::place(budianc[i], 7400 + 900 * i, 360, 855, 285);
        budianc[i]->hide();
    }
    twips::label(this, QStringLiteral("分线器规格:"), 360, 2640, 1500, 285)->hide();
    auto kindBox = [this](const char* name, const char* caption, int left) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), this);
        c->setObjectName(QLatin1String(name));
        twips::place(c, left, 2640, 1400, 285);
        c->hide();
        return c;
    };
    FxqGG0 = kindBox("FxqGG0", "4芯4插座", 1920);
    FxqGG1 = kindBox("FxqGG1", "32点3,5插座", 5040);
    FxqGG2 = kindBox("FxqGG2", "6芯4插座", 3600);

    auto button = [this](const char* name, const char* caption, int left, int width) {
        auto* b = twips::button(this, QString::fromUtf8(caption), left, 3120, width, 375);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    CommUP = button("CommUP", "上一个", 120, 735);
    CommDOWN = button("CommDOWN", "下一个", 942, 735);
    CommADD = button("CommADD", "添加", 1764, 735);
    CommUPDATE = button("CommUPDATE", "修改", 2586, 855);
    CommSAVE = button("CommSAVE", "保存", 3528, 855);
    CommDEL = button("CommDEL", "删除", 4440, 735);
    Command1 = button("Command1", "导入", 5292, 855);
    CommEXIT = button("CommEXIT", "退出", 6240, 855);
    // 导入 stays disabled until 添加 begins an add.
    Command1->setEnabled(false);
    // Design texts, set before the change checks listen.
    WaiWS->setText(QStringLiteral("0"));
    NeiWS->setText(QStringLiteral("1"));
    Text1->setText(QStringLiteral("0"));

    connect(CommUP, &QPushButton::clicked, this, &Form3::CommUP_Click);
    connect(CommDOWN, &QPushButton::clicked, this, &Form3::CommDOWN_Click);
    connect(CommADD, &QPushButton::clicked, this, &Form3::CommADD_Click);
    connect(CommUPDATE, &QPushButton::clicked, this, &Form3::CommUPDATE_Click);
    connect(CommSAVE, &QPushButton::clicked, this, [this] { CommSAVE_Click(); });
    connect(CommDEL, &QPushButton::clicked, this, &Form3::CommDEL_Click);
    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(CommEXIT, &QPushButton::clicked, this, &Form3::CommEXIT_Click);
    connect(NeiWS, &QLineEdit::textChanged, this, &Form3::NeiWS_Change);
    connect(WaiWS, &QLineEdit::textChanged, this, &Form3::WaiWS_Change);
    connect(Text1, &QLineEdit::textChanged, this, &Form3::Text1_Change);
    connect(Check1, &QCheckBox::clicked, this, &Form3::Check1_Click);
    // Only the kszT boxes get this watcher. WaiWS and NeiWS enable 保存 through their own change
    // handlers.
    auto* keys = new KeyWatch(this, [this] { CommSAVE->setEnabled(true); });
    for (QLineEdit* e : kszT) e->installEventFilter(keys);
}

db::Connection& Form3::conn() {
    return *s_.data.MainDataEnv->conn;
}

void Form3::refuse(const QString& message, const QString& title) {
    platform::msgBox(message, platform::MsgButtons::Ok, title);
}

void Form3::refuse(const ServiceResult& r) {
    // A database failure goes to the shared failure report; any other refusal gets the empty-box
    // title.
    if (r.dbFailure)
        core::windows::tellFailure(r.message);
    else
        refuse(r.message, kEmptyBoxTitle);
}

void Form3::EnableEditing(bool on) {
    for (QLineEdit* e : kszT) e->setEnabled(on);
    for (QLineEdit* e : budianc) e->setEnabled(on);
    for (QCheckBox* c : {FxqGG0, FxqGG1, FxqGG2}) c->setEnabled(on);
    WaiWS->setEnabled(on);
    NeiWS->setEnabled(on);
    TypeCode->setEnabled(on);
}

void Form3::Form_Load() {
    auto& rs = s_.data.RsBuildInfor;
    TypeCode->clear();
    TypeCode->addItems({QStringLiteral("平房仓"), QStringLiteral("筒仓"), QStringLiteral("其他")});
    TypeCode->setCurrentIndex(0);
    EnableEditing(false);
    CommSAVE->setEnabled(false);
    // A missing, closed or empty recordset leaves both counters at 0 and both browse buttons off.
    if (!rs || !rs->isOpen() || (rs->bof() && rs->eof())) {
        BrowsePos = HouseTotal = 0;
        CommUP->setEnabled(false);
        CommDOWN->setEnabled(false);
        return;
    }
    rs->moveFirst();
    HouseTotal = rs->recordCount();
    BrowsePos = 1;
    CommUP->setEnabled(false);
    showRow();
    // Stepping down and then back up returns to position 1, and lets the browse handlers set the
    // buttons. Down enables 上一个; up, on reaching 1, disables it again and leaves 下一个 enabled.
    if (HouseTotal > 1) {
        CommDOWN_Click();
        CommUP_Click();
    } else {
        CommDOWN->setEnabled(false);
    }
    EnableEditing(false);
    CommSAVE->setEnabled(false);
}

// Columns used here: 0–5 the boxes, 8 the splitter kind, 9 the number, 10–15 the hidden boxes, 10
// also the type index, 18 the correction flag and 19 the correction value.
void Form3::showRow() {
    auto& rs = *s_.data.RsBuildInfor;
    if (rs.bof() || rs.eof()) return;
    QVariantList row;
    for (int i = 0; i < rs.fieldCount(); ++i) row << rs.field(i);
    // Snapshots the whole row first, so later changes and deletes compare against what was on
    // screen.
    readShown(rs.field(9).toInt(), row);
    for (int i = 0; i < 6; ++i) {
        kszT[i]->setText(boxText(rs.field(i)));
        budianc[i]->setText(boxText(rs.field(i + 10)));
    }
    WaiWS->setText(boxText(rs.field(QStringLiteral("WaiWS"))));
    NeiWS->setText(boxText(rs.field(QStringLiteral("NeiWS"))));
    kszT1->setText(boxText(rs.field(9)));
    const int kind = rs.field(8).toInt();
    // Kind 0 ticks nothing, 1 ticks FxqGG0, 2 ticks FxqGG1 and 3 ticks FxqGG2. A kind above 3
    // leaves the previous row's ticks in place.
    if (kind < 2) {
        FxqGG0->setChecked(kind == 1);
        FxqGG1->setChecked(false);
        FxqGG2->setChecked(false);
    } else if (kind == 2 || kind == 3) {
        FxqGG0->setChecked(false);
        FxqGG1->setChecked(kind == 2);
        FxqGG2->setChecked(kind == 3);
    }
    const QVariant houseKind = rs.field(10);
    const int k = houseKind.toInt();
    // A null or out-of-range type falls back to index 0: a stored 5 shows 平房仓, a stored 1 shows
    // 筒仓.
    TypeCode->setCurrentIndex(!houseKind.isNull() && k >= 0 && k < 3 ? k : 0);
    const bool on = rs.field(18).toInt() > 0;
    Check1->setCheckState(on ? Qt::PartiallyChecked : Qt::Unchecked);
    Text1->setEnabled(on);
    const QString corr = boxText(rs.field(19));
    // An empty correction is shown as "0". Setting the text runs Text1_Change, which reports a
    // value outside its range.
    Text1->setText(corr.isEmpty() ? QStringLiteral("0") : corr);
}

// A position outside its rule is told and gives way to the value that stands
// for none (0 outside, the first channel inside), which the rule takes; an
// emptied box waits for the keeper's digit, and the save refuses it empty.
void Form3::NeiWS_Change() {
    if (resetting_) return;
    if (!isInsidePosition(NeiWS->text())) {
        refuse(kNeiWSMessage);
        // setText fires textChanged again; the flag makes that nested call return at once, so the
        // message is not shown twice.
        resetting_ = true;
        NeiWS->setText(QStringLiteral("1"));
        resetting_ = false;
    }
    CommSAVE->setEnabled(true);
}

void Form3::WaiWS_Change() {
    if (resetting_) return;
    if (!isOutsidePosition(WaiWS->text())) {
        refuse(kWaiWSMessage);
        resetting_ = true;
        WaiWS->setText(QStringLiteral("0"));
        resetting_ = false;
    }
    CommSAVE->setEnabled(true);
}

void Form3::Text1_Change() {
    // Only reports the problem. The text stays as typed and 保存 is not enabled here.
    if (!isCorrectionInRange(Text1->text())) refuse(kCorrectionMessage);
}

void Form3::Check1_Click() {
    // Any state other than Unchecked, including the greyed one, unlocks the correction box.
    Text1->setEnabled(Check1->checkState() != Qt::Unchecked);
}

void Form3::CommDOWN_Click() {
    auto& rs = s_.data.RsBuildInfor;
    // Checking recordCount as well keeps the position from passing the recordset's last row, even
    // if it holds fewer rows than HouseTotal.
    if (BrowsePos < HouseTotal && rs && rs->recordCount() > BrowsePos) {
        CommSAVE->setEnabled(false);
        CommUP->setEnabled(true);
        ++BrowsePos;
        rs->setAbsolutePosition(BrowsePos);
        showRow();
        if (BrowsePos >= HouseTotal) CommDOWN->setEnabled(false);
        EnableEditing(false);
    }
    // A begun add ends here: the boxes show a stored storehouse now.
    Command1->setEnabled(false);
    CommSAVE->setEnabled(false);
}

void Form3::CommUP_Click() {
    auto& rs = s_.data.RsBuildInfor;
    // Position 1 has nothing above it; the position is clamped to recordCount in case the
    // recordset shrank since HouseTotal was taken.
    if (BrowsePos < 2 || !rs) return;
    CommSAVE->setEnabled(false);
    CommDOWN->setEnabled(true);
    --BrowsePos;
    rs->setAbsolutePosition(std::min(BrowsePos, rs->recordCount()));
    showRow();
    EnableEditing(false);
    CommSAVE->setEnabled(false);
    Command1->setEnabled(false);
    if (BrowsePos == 1) CommUP->setEnabled(false);
}

void Form3::CommADD_Click() {
    EditMode = 1;
    CommSAVE->setEnabled(true);
    // Numbers 1 to the new one − 1 are in use, so in number order the new
    // storehouse stands at its number. The sort stays on the shared recordset.
    const int number = LowestFreeHouseNu(conn());
    if (auto& rs = s_.data.RsBuildInfor) rs->setSort(QStringLiteral("HouseNu"));
    // For example, with storehouses 1 and 2 stored, the new one gets number 3 and BrowsePos 3, so
    // 上一个 stays available.
    BrowsePos = number;
    if (number > 1) CommUP->setEnabled(true);
    CommDOWN->setEnabled(false);
    EnableEditing(true);
    for (QLineEdit* e : kszT) e->clear();
    // The hidden column boxes start at "0".
    for (QLineEdit* e : budianc) e->setText(QStringLiteral("0"));
    kszT1->setText(QString::number(number));
    // The positions a new storehouse starts with, both within their rules.
    WaiWS->setText(QStringLiteral("0"));
    NeiWS->setText(QStringLiteral("1"));
    Check1->setCheckState(Qt::Unchecked);
    Command1->setEnabled(true);
}

void Form3::CommUPDATE_Click() {
    EditMode = 2;
    // Keeps the unit number as it was before the edit; a box that is not a whole number gives 0.
    OldFenjiNo = wholeNumber(kszT[1]->text()).value_or(0);
    CommSAVE->setEnabled(true);
    EnableEditing(true);
}

// Collects the on-screen values for checkStorehouseBoxes and the service calls.
StorehouseBoxes Form3::boxes() const {
    StorehouseBoxes b;
    for (int i = 0; i < 6; ++i) {
        b.kszT[i] = kszT[i]->text();
        b.budianc[i] = budianc[i]->text();
    }
    b.waiWS = WaiWS->text();
    b.neiWS = NeiWS->text();
    b.correction = Text1->text();
    b.correctOn = Check1->checkState() != Qt::Unchecked;
    b.kindIndex = TypeCode->currentIndex();
    b.splitterKindTicks = {FxqGG0->isChecked(), FxqGG1->isChecked(), FxqGG2->isChecked()};
    return b;
}

bool Form3::CommSAVE_Click() {
    // Any save ends the import's chance: it completes the add begun before.
    Command1->setEnabled(false);
    const InputCheck check = checkStorehouseBoxes(boxes());
    if (!check.input) {
        // Nothing was written. After an empty box, typing into a box enables
        // 保存 again; other refusals leave it enabled for the corrected text.
        if (check.message == kEmptyBoxMessage) CommSAVE->setEnabled(false);
        refuse(check.message, check.title);
        // check.box indexes kszT, and a negative value means no single box is at fault.
        if (check.box >= 0) kszT[check.box]->setFocus();
        return false;
    }
    ServiceResult r;
    if (EditMode == 1) {
        // pendingLayout_ is non-null only while Command1_Click is saving an import.
        r = addStorehouse(conn(), *check.input, HouseTotal, pendingLayout_);
    } else if (EditMode == 2) {
        const auto number = wholeNumber(kszT1->text());
        // If the number box is not a whole number, nothing is written or reported, and 保存 stays
        // enabled.
        if (!number) return false;
        r = changeStorehouse(conn(), *number, *check.input, shown_);
    } else {
        r.ok = false;
    }
    if (EditMode != 0 && !r.ok) {
        refuse(r);
        if (r.rowChanged) showFileAgain();
        return false;
    }
    // Takes a fresh snapshot under the stored number; for an add, that is the number the service
    // returns.
    if (EditMode != 0) readShown(r.number);
    if (EditMode == 1) {
        ++HouseTotal;
        kszT1->setText(QString::number(r.number));
    }
    if (EditMode != 0) requeryStorehouseTables(s_.data);
    if (EditMode == 1 && s_.data.RsBuildInfor) {
        auto& rs = *s_.data.RsBuildInfor;
        // Scans from position 1 for the row whose column 9 is the new number. For example, number
        // 3 found at position 3 sets BrowsePos to 3. If it is not found, BrowsePos keeps the value
        // set by 添加.
        for (int pos = 1; pos <= rs.recordCount(); ++pos) {
            rs.setAbsolutePosition(pos);
            if (rs.field(9).toInt() == r.number) {
                BrowsePos = pos;
                break;
            }
        }
        CommDOWN->setEnabled(BrowsePos < HouseTotal);
        CommUP->setEnabled(BrowsePos > 1);
    }
    Command1->setEnabled(false);
    CommSAVE->setEnabled(false);
    EnableEditing(false);
    CommADD->setEnabled(true);
    CommUPDATE->setEnabled(true);
    return EditMode != 0;
}

void Form3::CommDEL_Click() {
    const auto number = wholeNumber(kszT1->text());
    // Returns silently if the number box is not a whole number or no BuildInfor row has it, as
    // during an add that was never saved.
    if (!number ||
        !conn()
             .scalar(QStringLiteral("SELECT 1 FROM BuildInfor WHERE HouseNu = ?"), {*number})
             .isValid())
        return;
    const QString question =
        QStringLiteral(
            "确实要删除仓房“%1”吗？\n它的布点、粮情、报警和通风设置将一并删除，不能恢复。")
            .arg(kszT[0]->text().trimmed());
    if (platform::msgBox(question, platform::MsgButtons::YesNo, QStringLiteral("注意"),
                         platform::MsgIcon::Question) != platform::MsgResult::Yes)
        return;
    const ServiceResult r = deleteStorehouse(conn(), *number, shown_);
    if (!r.ok) {
        refuse(r);
        if (r.rowChanged) showFileAgain();
        return;
    }
    requeryStorehouseTables(s_.data);
    refuse(kDeletedMessage);
    // The window closes after a delete instead of showing another storehouse.
    accept();
}

// What a change or delete of the storehouse shown may rewrite, as read now.
// A file that cannot be read leaves the other tables unread: the action then
// refuses, and the window reads them again when it starts over.
void Form3::readShown(int number, QVariantList buildInfor) {
    try {
        // Takes the number and the row snapshot taken by the caller.
        shown_ = readShownStorehouse(conn(), number, buildInfor);
    } catch (const std::exception&) {
        shown_ = {};
        shown_.shown = true;
        shown_.buildInfor = buildInfor;
    }
}

// The storehouse shown was changed by another program: the window reads the
// storehouses again and starts over from the first, as at its load.
void Form3::showFileAgain() {
    requeryStorehouseTables(s_.data);
    // Resets the mode before reloading, so no add or change survives the restart.
    EditMode = 0;
    Form_Load();
}

void Form3::Command1_Click() {
    // Only an add in progress may import.
    if (EditMode != 1) return;  // the import completes a begun add
    platform::FileRequest req;
    req.filter = kLayoutFilter;
    req.folder = layoutFileFolder();
    const QString path = platform::fileDialog(req);
    // Loads the file into the shared state, which fillBoxesFromLayout and overridesFromLayout then
    // read.
    if (!core::ReadLayoutFile(path, s_)) return;
    const QString name = chooseFreeName(
        importNameFromPath(path), [this](const QString& n) { return HouseNameTaken(conn(), n); },
        [this](const QString& n) { return core::RenNames(n, s_, this); });
    // An empty name ends the import without saving.
    if (name.isEmpty()) return;
    StorehouseBoxes b = boxes();
    fillBoxesFromLayout(b, name, s_);
    // Only the six visible kszT boxes are copied back from the filled set.
    for (int i = 0; i < 6; ++i) kszT[i]->setText(b.kszT[i]);
    const LayoutOverrides layout = overridesFromLayout(s_);
    // Points at a local object, and only for the synchronous save below; it is reset afterwards,
    // so the pointer never outlives the object.
    pendingLayout_ = &layout;
    CommSAVE_Click();
    pendingLayout_ = nullptr;
}

void Form3::CommEXIT_Click() {
    reject();
}

void Form3::DeleteCSb(int unit) {
    // Removes every CanShuB row of the given unit.
    conn().exec(QStringLiteral("DELETE FROM CanShuB WHERE FenJi = ?"), {unit});
}

bool Form3::detectCoor(int number) {
    return config::detectCoor(conn(), number);
}

}  // namespace config
