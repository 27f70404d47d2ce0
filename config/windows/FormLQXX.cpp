/*
 * Shows and edits the grain records of storehouse s_.GrainHouseNo. Frame3, disabled, shows the
 * storehouse's fixed data from RsStoreHouse; Frame1 holds the grain boxes, where Combo2 index i
 * shows grain column i and the layout comes from kGrainBoxes. Form_Load loads the rows with
 * loadGrainRows, fills the lookup lists and shows a row, and 前一个/后一个 step through rows_. 入仓, 出仓
 * and 检查 pick a date through FormLChuCang, set GrainOperation and open Frame1 for editing. 保存
 * checks for empty boxes, then passes the operation, the box texts and PickedDate to
 * saveGrainOperation. Typing in a box, choosing from a list or focusing a list box enables 保存.
 */
#include "config/windows/FormLQXX.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/lookups/lookup_support.h"
#include "core/windows/guarded_application.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_openers.h"
#include "platform/dialogs.h"
#include "print/printing/window_print.h"

namespace config {

namespace twips = core::windows::twips;
using namespace config::grain;

namespace {

// Shown after 出仓 and 检查 to say that the changes last only once 保存 is pressed.
const QString kKeepInfo =
    QStringLiteral("请输入信息,单击保存按钮保存此次操作,否则此次操作不做保存!");

// Box place in the grain frame: label, box index, column, row.
struct GrainBox {
    const char* label;
    // box is the Combo2 index, which is also the grain column; col and row index kColX and kRowY.
    int box, col, row;
};
// For example, {"含黄:", 33, 3, 0} puts box 33 at x 8460, y 360, with its label right-aligned and
// ending 20 twips before the box.
constexpr GrainBox kGrainBoxes[] = {
    {"实库存量:", 3, 0, 0},        {"保管方式:", 15, 1, 0},   {"保管员:", 4, 2, 0},
    {"含黄:", 33, 3, 0},           {"粮食品种:", 6, 0, 1},    {"粮食编码:", 5, 1, 1},
    {"性质:", 12, 2, 1},           {"产地:", 13, 3, 1},       {"收获年度:", 19, 0, 2},
    {"入库价格:", 20, 1, 2},       {"入仓日期:", 7, 2, 2},    {"出仓日期:", 2, 3, 2},
    {"入仓水分:", 8, 0, 3},        {"当前水分:", 9, 1, 3},    {"杂质:", 10, 2, 3},
    {"不完善粒:", 11, 3, 3},       {"等级:", 21, 0, 4},       {"发芽率:", 18, 1, 4},
    {"脂肪酸值:", 22, 2, 4},       {"食油酸价:", 23, 3, 4},   {"色泽气味:", 24, 0, 5},
    {"容重/出糙", 25, 1, 5},       {"粘度:", 26, 2, 5},       {"面筋持水率:", 14, 3, 5},
    {"回归评分值:", 27, 0, 6},     {"品尝评分值:", 28, 1, 6}, {"粗脂肪酸值:", 29, 2, 6},
    {"蛋白质溶解比率:", 30, 3, 6}, {"检查日期:", 32, 0, 7},   {"检查人:", 16, 1, 7},
    {"纯粮率:", 17, 2, 7},         {"酸度:", 31, 3, 7},
};
// Each x is both the left edge of a box and the right edge of its label.
constexpr int kColX[] = {1200, 3660, 5850, 8460};
constexpr int kRowY[] = {360, 780, 1260, 1740, 2220, 2700, 3180, 3660};

// The boxes labelled 粮食品种, 性质 and 保管方式 are the ones that loadLookups fills with lists; they get an
// editable drop-down and the focus filter.
bool listBox(int i) {
    return i == 6 || i == 12 || i == 15;
}

}  // namespace

FormLQXX::FormLQXX(QWidget* parent) : FormLQXX(core::shared(), parent) {}

FormLQXX::FormLQXX(core::SharedState& s, QWidget* parent) : QDialog(parent), s_(s) {
    setObjectName(QStringLiteral("FormLQXX"));
    setWindowTitle(QStringLiteral("ORVA5200-K 型粮情测控系统"));
    twips::fixedSize(this, 10200, 7200);
    core::windows::setDecorations(this, core::windows::kDialogDecorations);

    // Every plain box is 300 twips high; only the width varies.
    auto box = [](QWidget* parent, int left, int top, int width) {
        return twips::simpleCombo(parent, left, top, width, 300);
    };
    // The label spans right-1400 to right-20, so its right-aligned text ends just before the box
    // it names.
    auto label = [](QWidget* parent, const QString& text, int right, int top) {
        auto* l = twips::label(parent, text, right - 1400, top, 1380, 300);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };

    Frame3 = new QGroupBox(QStringLiteral("仓房信息"), this);
    twips::place(Frame3, 240, 180, 9735, 1935);
    label(Frame3, QStringLiteral("仓库名称:"), 1200, 600);
    Combo2[1] = box(Frame3, 1200, 600, 1095);
    label(Frame3, QStringLiteral("仓库编号:"), 3480, 600);
    Combo2[0] = box(Frame3, 3480, 600, 1095);
    label(Frame3, QStringLiteral("仓房类型:"), 5760, 600);
    Combo1[0] = twips::combo(Frame3, 5760, 600, 1335, 300);
    label(Frame3, QStringLiteral("仓库编码:"), 8280, 600);
    Combo1[1] = box(Frame3, 8280, 600, 1215);
    label(Frame3, QStringLiteral("长:"), 1200, 1200);
    Combo1[2] = box(Frame3, 1200, 1200, 1095);
    label(Frame3, QStringLiteral("宽:"), 3480, 1200);
    Combo1[3] = box(Frame3, 3480, 1200, 1095);
    label(Frame3, QStringLiteral("高:"), 5760, 1200);
    Combo1[4] = box(Frame3, 5760, 1200, 1095);
    label(Frame3, QStringLiteral("设计容量:"), 8280, 1200);
    Combo1[6] = box(Frame3, 8280, 1200, 1095);
    // Hidden, yet Form_Load still fills them from StoreHouse, and CommandBC_Click counts them in
    // its empty check.
    Combo1[5] = box(Frame3, 8280, 1560, 1095);  // 角度, hidden
    Combo1[7] = box(Frame3, 8280, 1560, 1095);  // 货位个数, hidden
    Combo1[5]->hide();
    Combo1[7]->hide();
    // The storehouse's fixed data is read-only in this window.
    Frame3->setEnabled(false);

    Frame1 = new QGroupBox(QStringLiteral("粮情信息"), this);
    twips::place(Frame1, 240, 2280, 9735, 4335);
    for (const GrainBox& g : kGrainBoxes) {
        auto* l = label(Frame1, QString::fromUtf8(g.label), kColX[g.col], kRowY[g.row]);
        // The box for kBoxCheck is wider than the rest: 1335 twips against 1095.
        const int width = g.box == kBoxCheck ? 1335 : 1095;
        if (listBox(g.box)) {
            // Typed text or an entry of the drop-down list.
            Combo2[g.box] = twips::combo(Frame1, kColX[g.col], kRowY[g.row], width, 300);
            Combo2[g.box]->setEditable(true);
            // Typed text stays as text and is not added to the drop-down list.
            Combo2[g.box]->setInsertPolicy(QComboBox::NoInsert);
        } else {
            Combo2[g.box] = box(Frame1, kColX[g.col], kRowY[g.row], width);
        }
        // The out-date box and its label are disabled; only 出仓 and emptyOpenOutDate write that
        // box.
        if (g.box == kBoxOut) l->setEnabled(false);
    }
    // Box 34 has no entry in kGrainBoxes; it is made hidden and disabled here, and
    // showInitialTexts gives it 货位1.
    Combo2[34] = box(Frame1, 8460, 3960, 1095);
    Combo2[34]->hide();
    Combo2[34]->setEnabled(false);
    Combo2[kBoxOut]->setEnabled(false);
    // Disabled because variety_Click fills the code from RsGrainCode when a variety is chosen.
    Combo2[kBoxCode]->setEnabled(false);
    // Every index below kGrainColumns must already have a box, made above through kGrainBoxes or
    // as box 34, since this loop uses each one.
    for (int i = 0; i < kGrainColumns; ++i) {
        Combo2[i]->setObjectName(QStringLiteral("Combo2_%1").arg(i));
        // textEdited fires only on the keeper's edits, not on setEditText, so loading or browsing
        // rows leaves 保存 disabled.
        connect(Combo2[i]->lineEdit(), &QLineEdit::textEdited, this,
                [this] { CommandBC->setEnabled(true); });
        // On the list boxes, focus alone enables 保存, through eventFilter.
        if (listBox(i)) Combo2[i]->lineEdit()->installEventFilter(this);
    }
    for (int i = 0; i < 8; ++i) Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));

    // These start texts stay in place when the storehouse has no rows, because Form_Load
    // overwrites them only with a row it shows.
    showInitialTexts();
    Frame1->setEnabled(false);

    Frame2 = new QGroupBox(this);
    Frame2->setFlat(true);
    Frame2->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));
    twips::place(Frame2, 240, 6600, 9735, 615);
    // With autoDefault off, Enter in a box does not press any button.
    auto button = [this](const char* caption, int left, int width = 855) {
        auto* b = twips::button(Frame2, QString::fromUtf8(caption), left, 120, width, 375);
        b->setAutoDefault(false);
        return b;
    };
    // 检查 lies beneath 前一个: only the keyboard's tab order reaches it.
    Commandjctj = button("检查", 0);
    CommandQian = button("前一个", 0);
    CommandHou = button("后一个", 1440);
    CommandTJ = button("入仓", 2960);
    Command1 = button("出仓", 4440);
    CommandBC = button("保存", 5920);
    Command2 = button("打印", 7400, 735);
    CommandGB = button("关闭", 8760);
    // Starts disabled; it is enabled by edits, by a picked date or by starting an operation.
    CommandBC->setEnabled(false);

    connect(CommandQian, &QPushButton::clicked, this, &FormLQXX::CommandQian_Click);
    connect(CommandHou, &QPushButton::clicked, this, &FormLQXX::CommandHou_Click);
    connect(CommandTJ, &QPushButton::clicked, this, &FormLQXX::CommandTJ_Click);
    connect(Command1, &QPushButton::clicked, this, &FormLQXX::Command1_Click);
    connect(Commandjctj, &QPushButton::clicked, this, &FormLQXX::Commandjctj_Click);
    connect(CommandBC, &QPushButton::clicked, this, &FormLQXX::CommandBC_Click);
    connect(Command2, &QPushButton::clicked, this, &FormLQXX::Command2_Click);
    // Closes without saving anything.
    connect(CommandGB, &QPushButton::clicked, this, &QDialog::reject);
    connect(Combo2[kBoxVariety], &QComboBox::activated, this, &FormLQXX::variety_Click);
    // The variety list enables 保存 through variety_Click instead.
    for (int i : {12, 15})
        connect(Combo2[i], &QComboBox::activated, this, [this] { CommandBC->setEnabled(true); });

    twips::centreOnScreen(this);
    // Runs last because it writes into the widgets built above.
    Form_Load();
}

// The grain boxes' texts while the storehouse has no row.
void FormLQXX::showInitialTexts() {
    const std::pair<int, const char*> initial[] = {
        {2, "2098-1-1"}, {3, "2000"},      {4, "王"},    {5, "E11010000"}, {6, "小麦类"},
        {7, "2005-8-8"}, {12, "国家专储"}, {13, "中国"}, {15, "库内包装"}, {16, "李"},
        {17, "98"},      {19, "2005-6-6"}, {20, "1.2"},  {32, "2005-8-8"}, {34, "货位1"}};
    // Boxes 2 onward first get "1", then the listed ones get their own text; boxes 0 and 1 are
    // left for Form_Load.
    for (int i = 2; i < kGrainColumns; ++i) Combo2[i]->setEditText(QStringLiteral("1"));
    for (const auto& [i, text] : initial) Combo2[i]->setEditText(QString::fromUtf8(text));
}

// The event is still passed on, so the box receives its focus as usual.
bool FormLQXX::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn && CommandBC) CommandBC->setEnabled(true);
    return QDialog::eventFilter(watched, e);
}

QString FormLQXX::TypeNameOf(const QString& code) const {
    return records::TypeNameOf(types_, code);
}

// Any lookup recordset without rows stops the load with 没有建立库!!, and Form_Load then drops the
// grain rows.
bool FormLQXX::loadLookups() {
    auto refuse = [] {
        platform::msgBox(QStringLiteral("没有建立库!!"), platform::MsgButtons::Ok,
                         QStringLiteral("注意!"));
        return false;
    };
    // Collects the named field from each row and leaves the recordset back on its first row.
    auto column = [](const core::RecordsetPtr& rs, const QString& name, QStringList& out) {
        if (core::detail::noRows(rs)) return false;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) out << rs->field(name).toString();
        rs->moveFirst();
        return true;
    };
    Combo1[0]->clear();
    CommandBC->setEnabled(false);
    if (core::detail::noRows(s_.data.RsTypeCode)) return refuse();
    types_ = records::loadTypeLists(*s_.data.RsTypeCode);
    Combo1[0]->addItems(types_.names);
    // Each entry pairs a recordset with the field to list and the Combo2 box that receives the
    // list.
    const std::pair<core::RecordsetPtr, std::pair<const char*, int>> lists[] = {
        {s_.data.RsGrainCode, {"CodeName", kBoxVariety}},
        {s_.data.RsBaoGuanFangShi, {"ModeName", 15}},
        {s_.data.RsXingZhi, {"KindName", 12}}};
    for (const auto& [rs, what] : lists) {
        QStringList names;
        if (!column(rs, QString::fromLatin1(what.first), names)) return refuse();
        QComboBox* c = Combo2[what.second];
        // Adding items to an empty combo selects the first one, which replaces its text, so the
        // text is saved and put back.
        const QString text = c->currentText();
        c->addItems(names);
        c->setEditText(text);
    }
    return true;
}

void FormLQXX::Form_Load() {
    rows_ = loadGrainRows(s_.GrainHouseNo, s_);  // sorts both grain recordsets
    GrainOperation = Operation::None;
    LoadedRows = 0;
    ShownRow = 0;
    // With no lookups, rows_ is emptied while LoadedRows stays 0, so browsing shows nothing.
    if (!loadLookups()) {
        rows_.clear();
        return;
    }
    auto& rs = s_.data.RsStoreHouse;
    if (!core::detail::noRows(rs)) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (!core::detail::fieldEquals(rs->field(0), s_.GrainHouseNo)) continue;
            Combo2[0]->setEditText(boxText(rs->field(0)));
            Combo2[1]->setEditText(boxText(rs->field(1)));
            // StoreHouse fields 2 to 8 go to Combo1 boxes 1 to 7. Field 2 also holds the type code
            // that is resolved below.
            for (int i = 1; i <= 7; ++i) Combo1[i]->setEditText(boxText(rs->field(i + 1)));
            // The type code in field 2 is turned into its name, and that name selects the entry in
            // Combo1[0]. Combo1[1] then shows the code from types_.codes; if the name is not
            // found, it keeps the raw field text.
            const int t = types_.names.indexOf(TypeNameOf(rs->field(2).toString()));
            if (t >= 0) {
                Combo1[0]->setCurrentIndex(t);
                Combo1[1]->setEditText(types_.codes.value(t));
            }
            break;
        }
    }
    if (!showGrainRows()) platform::msgBox(QStringLiteral("此库现在是空库，请入仓！"));
}

bool FormLQXX::showGrainRows() {
    LoadedRows = static_cast<int>(rows_.size());
    ShownRow = 0;
    if (rows_.empty()) return false;
    // Showing row 0 first means that an index outside the loaded rows from shownRowAtLoad still
    // leaves row 0 on screen, because showRow ignores such an index.
    showRow(0);
    showRow(shownRowAtLoad(rows_));
    // The kOpenOut marker in the out-date box is shown as an empty box.
    emptyOpenOutDate();
    return true;
}

void FormLQXX::showRow(int r) {
    // An index outside 0..LoadedRows-1 changes nothing, including ShownRow.
    if (r < 0 || r >= LoadedRows) return;
    for (int i = 0; i < kGrainColumns; ++i) Combo2[i]->setEditText(rows_[r][i].trimmed());
    ShownRow = r;
}

void FormLQXX::emptyOpenOutDate() {
    if (Combo2[kBoxOut]->currentText() == kOpenOut) Combo2[kBoxOut]->setEditText(QString());
}

grain::GrainBoxes FormLQXX::boxes() const {
    GrainBoxes b;
    // The texts in column order, as saveGrainOperation takes them.
    for (int i = 0; i < kGrainColumns; ++i) b[i] = Combo2[i]->currentText();
    return b;
}

void FormLQXX::CommandHou_Click() {
    // With no rows, LoadedRows - 1 is -1, so this test fails and the end-of-records warning is
    // shown.
    if (ShownRow < LoadedRows - 1) {
        showRow(ShownRow + 1);
    } else {
        platform::msgBox(QStringLiteral("已到尾记录,请尝试其他操作！"), platform::MsgButtons::Ok,
                         QStringLiteral("警告"));
    }
    emptyOpenOutDate();
}

void FormLQXX::CommandQian_Click() {
    if (ShownRow > 0) {
        showRow(ShownRow - 1);
    } else {
        platform::msgBox(QStringLiteral("已到首记录,请尝试其他操作！"), platform::MsgButtons::Ok,
                         QStringLiteral("警告"));
    }
    emptyOpenOutDate();
}

QString FormLQXX::pickDate() {
    // Cleared first, so the returned date comes from this picker alone; an empty result means the
    // picker was cancelled or closed.
    s_.PickedDate.clear();
    core::windows::openers().showModal(core::windows::WindowId::FormLChuCang);
    if (!s_.PickedDate.isEmpty()) CommandBC->setEnabled(true);
    return s_.PickedDate;
}

void FormLQXX::CommandTJ_Click() {
    // Frame1 opens and the operation becomes 入仓 even when no date is chosen; 保存 then passes the
    // empty PickedDate to the save.
    Frame1->setEnabled(true);
    const QString date = pickDate();
    if (!date.isEmpty()) {
        Combo2[kBoxCheck]->setEditText(date);
        Combo2[kBoxIn]->setEditText(date);
    }
    GrainOperation = Operation::Into;
    CommandBC->setEnabled(true);
}

void FormLQXX::Command1_Click() {
    const QString out = Combo2[kBoxOut]->currentText();
    // A real out date, one that is neither empty nor kOpenOut, means the shown batch has already
    // left the store.
    if (!out.isEmpty() && out != kOpenOut) {
        platform::msgBox(QStringLiteral("没有能出仓的粮食！"));
        return;
    }
    Frame1->setEnabled(true);
    const QString date = pickDate();
    // Frame1 is already enabled here, but GrainOperation keeps its previous value.
    if (date.isEmpty()) return;
    const auto title = QStringLiteral("注意");
    // Yes records a full removal under the out date. No records a partial removal under the check
    // date, and the keeper must adjust the quantity.
    if (platform::msgBox(QStringLiteral("粮食是否全部出仓?"), platform::MsgButtons::YesNo, title) ==
        platform::MsgResult::Yes) {
        GrainOperation = Operation::AllOut;
        Combo2[kBoxOut]->setEditText(date);
    } else {
        GrainOperation = Operation::TakeOut;
        Combo2[kBoxCheck]->setEditText(date);
        platform::msgBox(QStringLiteral("请确认出仓粮食数量！"), platform::MsgButtons::Ok, title);
    }
    platform::msgBox(kKeepInfo, platform::MsgButtons::Ok, title);
}

void FormLQXX::Commandjctj_Click() {
    const QString date = pickDate();
    // Cancelling the picker leaves the operation and Frame1 unchanged, unlike 入仓.
    if (date.isEmpty()) return;
    GrainOperation = Operation::Check;
    Combo2[kBoxCheck]->setEditText(date);
    // A check takes nothing off unless the keeper types a loss.
    Combo2[kBoxCount]->setEditText(QStringLiteral("0"));
    Frame1->setEnabled(true);
    platform::msgBox(kKeepInfo, platform::MsgButtons::Ok, QStringLiteral("注意"));
}

void FormLQXX::CommandBC_Click() {
    // Disabled first, so a second click cannot start a second save while this one runs.
    CommandBC->setEnabled(false);
    // A box holding only one space counts as empty.
    auto isEmpty = [](const QString& t) { return t.isEmpty() || t == QStringLiteral(" "); };
    QComboBox* empty = nullptr;
    for (int i = 1; i <= 7 && !empty; ++i)
        if (isEmpty(Combo1[i]->currentText())) empty = Combo1[i];
    // Every grain box except the out date must be filled; the first empty one, Combo1 boxes first,
    // gets the focus.
    for (int i = 0; i < kGrainColumns && !empty; ++i)
        if (i != kBoxOut && isEmpty(Combo2[i]->currentText())) empty = Combo2[i];
    if (empty) {
        platform::msgBox(QStringLiteral("您的输入为空,仔细核对!"));
        empty->setFocus();
        return;
    }
    auto& conn = *s_.data.MainDataEnv->conn;
    // A new batch for a storehouse that still has grain in store asks first; No ends the save and
    // enables 保存 again.
    if (GrainOperation == Operation::Into &&
        hasBatchInStore(conn, Combo2[kBoxHouseNo]->currentText().trimmed().toInt()) &&
        platform::msgBox(QStringLiteral("此仓有在库粮食，入仓将删除这批粮食的记录，是否继续入仓?"),
                         platform::MsgButtons::YesNo,
                         QStringLiteral("注意")) != platform::MsgResult::Yes) {
        CommandBC->setEnabled(true);
        return;
    }
    SaveResult r;
    try {
        // PickedDate is the date last picked in this window, the one the operation used.
        r = saveGrainOperation({*s_.data.RsGrainInfo, *s_.data.RsGrainInfoHS}, GrainOperation,
                               boxes(), s_.PickedDate);
    } catch (const db::DbError& e) {
        saveFailed(e);
        return;
    }
    if (!r.ok) {
        platform::msgBox(r.message);
        // A negative focusBox means the refusal points to no box.
        if (r.focusBox >= 0) Combo2[r.focusBox]->setFocus();
        return;
    }
    // Requeried so that other windows see the saved rows; a recordset that is missing or closed is
    // skipped.
    for (auto* rs : {&s_.data.RsGrainInfo, &s_.data.RsGrainInfoHS})
        if (*rs && (*rs)->isOpen()) (*rs)->requery();
    accept();
}

// Nothing was stored. A grain row another program changed makes the rows
// shown stale: the window shows the file's rows again and the operation is
// to be begun anew. After any other failure the keeper's entries stay for
// another 保存.
void FormLQXX::saveFailed(const db::DbError& e) {
    // Apart from the message, only a RowChanged failure resets the window.
    core::windows::showFailure(QStringLiteral("粮情信息未能保存，数据库未作改动。"), e);
    if (e.kind() != db::ErrorKind::RowChanged) {
        CommandBC->setEnabled(true);
        return;
    }
    GrainOperation = Operation::None;
    Frame1->setEnabled(false);
    CommandBC->setEnabled(false);
    // Reloading sorts the recordsets again. The start texts replace the failed entries before the
    // reloaded rows are shown, so an emptied storehouse shows the start texts.
    rows_ = loadGrainRows(s_.GrainHouseNo, s_);
    showInitialTexts();
    showGrainRows();
}

void FormLQXX::Command2_Click() {
    // Prints an image of the window under the name FormLQXX; a failed job shows its message.
    const print::PrintJob job = print::printWindowImage(*this, QStringLiteral("FormLQXX"));
    if (!job.ok) platform::msgBox(job.message, platform::MsgButtons::Ok, QStringLiteral("注意"));
}

void FormLQXX::variety_Click() {
    auto& rs = s_.data.RsGrainCode;
    if (core::detail::noRows(rs)) {
        platform::msgBox(QStringLiteral("没有建立库!!"), platform::MsgButtons::Ok,
                         QStringLiteral("注意!"));
        return;
    }
    const QString name = Combo2[kBoxVariety]->currentText();
    // The first row whose CodeName equals the chosen variety gives its CodeNo to the code box;
    // with no match, the code box keeps its text.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->field(QStringLiteral("CodeName")).toString() == name) {
            Combo2[kBoxCode]->setEditText(rs->field(QStringLiteral("CodeNo")).toString());
            break;
        }
    }
    // 保存 is enabled whether or not a matching variety was found.
    CommandBC->setEnabled(true);
}

}  // namespace config
