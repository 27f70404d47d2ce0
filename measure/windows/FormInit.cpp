/*
 * Sends one extension unit's address table to the host through the control. Picking a unit shows
 * the table as a preview; the init button either aborts an attempt under way or checks the request
 * and starts one. The busy and ended flags live in InitVariables, kept by the accessor beyond the
 * window, while generation_ tells each attempt apart. StartInitialisation rechecks the flags and
 * generation after each call to the control, because the control can raise an event inside the
 * call, and OnComm ends the attempt on any event that settles it.
 */
#include "measure/windows/FormInit.h"

#include <QCloseEvent>
#include <QMouseEvent>

#include "common/common.h"
#include "core/lookups/house_lookups.h"
#include "core/state/shared_state.h"
#include "core/values/settings_values.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_slot.h"
#include "measure/init/address_table.h"
#include "measure/measure_windows.h"
#include "measure/windows/FormDebug.h"
#include "platform/controlhost.h"
#include "platform/dialogs.h"
#include "platform/station_folder.h"
#include "platform/twips.h"
#include "zeda/zeda_interface.h"

namespace measure {

namespace twips = core::windows::twips;

namespace {

// Shown for both cePortError and cePortBusy.
const QString kPortTrouble = QStringLiteral("无法打开串口，可能是串口号不对或者别的程序占用串口。");

// Column Comm of the settings row, or nothing without a row.
std::optional<qint16> settingsPort() {
    auto& rs = core::shared().data.RsCanShuA;
    if (!rs || !rs->isOpen() || rs->recordCount() == 0) return std::nullopt;
    // The current record is read, moving to the first only when the cursor is off both ends.
    if (rs->bof() || rs->eof()) rs->moveFirst();
    return qint16(rs->field(QStringLiteral("Comm")).toInt());
}

}  // namespace

FormInit::FormInit(InitVariables& vars, QWidget* parent)
    : QWidget(parent, Qt::Window), vars_(vars) {
    setWindowTitle(QStringLiteral("分机初始化"));
    // The size is fixed, so the window needs no resize handling and the status bar placed below
    // stays at the bottom.
    twips::fixedSize(this, 4920, 6765);
    core::windows::setDecorations(this, {true, false, false, false});

    twips::label(this, QStringLiteral("分 机 号："), 240, 240, 1100, 300);
    cbFenji = new QComboBox(this);
    cbFenji->setObjectName(QStringLiteral("cbFenji"));
    cbFenji->setEditable(true);
    cbFenji->setInsertPolicy(QComboBox::NoInsert);
    twips::place(cbFenji, 1380, 195, 1500, 360);
    cbInit = new QPushButton(QStringLiteral("初始化"), this);
    cbInit->setObjectName(QStringLiteral("cbInit"));
    twips::place(cbInit, 3240, 165, 1335, 420);
    twips::label(this, QStringLiteral("地址内容："), 240, 780, 1500, 300);
    tbContent = new QPlainTextEdit(this);
    tbContent->setObjectName(QStringLiteral("tbContent"));
    twips::place(tbContent, 240, 1110, 4335, 4900);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    statusPanel1 = new QLabel(StatusBar);
    StatusBar->addWidget(statusPanel1, 1);
    StatusBar->setGeometry(0, height() - platform::twipsToPx(375), width(),
                           platform::twipsToPx(375));

    // Only picking a list entry builds the preview and enables cbInit; typing a unit changes
    // neither.
    connect(cbFenji, &QComboBox::activated, this, [this] { cbFenji_Click(); });
    connect(cbInit, &QPushButton::clicked, this, [this] { cbInit_Click(); });

    ZEDA = platform::createControl(QString::fromLatin1(zeda::kProgId), this, &controlError_);
    zeda_ = ZEDA ? zeda::asZeda(ZEDA) : nullptr;
    if (zeda_) zeda_->connectOnComm(this, [this](int e) { OnComm(e); });

    ResetInitWindow();
}

FormInit::~FormInit() = default;

void FormInit::ResetInitWindow() {
    cbFenji->clear();
    for (std::int16_t u : core::ListExtensionUnits(core::shared()))
        cbFenji->addItem(QString::number(u));
    cbFenji->setEditText(QString());
    tbContent->setReadOnly(true);
    tbContent->setPlainText(QString());
    // Disabled until a unit is picked from the list.
    cbInit->setEnabled(false);
}

void FormInit::cbFenji_Click() {
    const auto unit = init::parseUnitNumber(cbFenji->currentText());
    statusPanel1->setText(QString());
    if (unit) {
        const init::AddressTable t = init::BuildAddressTable(*unit, core::shared());
        tbContent->setPlainText(init::FormatAddressTable(t.text));
        // The table is shown even when it cannot be sent; the reason goes to the status bar.
        if (!t.ok()) ShowInitStatus(t.refusal());
    } else {
        tbContent->setPlainText(QString());
    }
    // Enabled also while busy: the next press then aborts.
    cbInit->setEnabled(true);
}

void FormInit::refuse(const QString& message) {
    platform::msgBox(message, platform::MsgButtons::Ok, QStringLiteral("注意!"),
                     platform::MsgIcon::Warning);
    cbInit->setEnabled(true);
}

void FormInit::cbInit_Click() {
    // Disabled while the press is handled; refuse and SetInitBusy set it again.
    cbInit->setEnabled(false);
    if (vars_.InitBusy) {
        // The exchange ends with the abort, so no late event of it can reach
        // a later initialisation.
        ++generation_;
        if (zeda_) zeda_->clos();
        ShowInitStatus(QStringLiteral("用户已中止！"));
        SetInitBusy(false);
        return;
    }
    const auto unit = init::parseUnitNumber(cbFenji->currentText());
    if (!unit) return refuse(QStringLiteral("分机号应是1到32之间的数字！"));
    // Only the presence of the row is checked here; StartInitialisation reads its port again.
    if (!settingsPort()) return refuse(QStringLiteral("系统参数表为空，请先进行检测设置！"));
    if (const QString refused =
            core::values::settingsRowRefusal(core::shared(), {&core::values::canshua::kComm});
        !refused.isEmpty())
        return refuse(refused + QStringLiteral("，不能初始化分机。"));
    if (!zeda_) return refuse(QStringLiteral("无法加载通讯控件：") + controlError_);
    // A line with more than 272 records cannot be padded to its 2176 bytes:
    // the table would not be the unit's 4356 bytes, so nothing is sent.
    const init::AddressTable t = init::BuildAddressTable(*unit, core::shared());
    if (!t.ok()) return refuse(t.refusal());

    // Busy is set before starting, so a port event raised during setComPort already finds the
    // attempt busy and can end it.
    SetInitBusy(true);
    StartInitialisation(*unit, t.text);
}

void FormInit::StartInitialisation(std::int16_t unit, const QString& table) {
    // Each attempt takes a new generation, and an abort increments it too, so the checks below
    // stop an attempt that was aborted or ended during a call to the control. Example: setComPort
    // raises cePortBusy at once, OnComm calls endInitialisation, InitBusy becomes false and
    // InitEnded true, and the return below sends nothing.
    const quint64 g = ++generation_;
    // Cleared so an ending left from an earlier attempt does not stop this one.
    vars_.InitEnded = false;
    zeda_->setAppPath(platform::stationFolder());
    zeda_->setComPort(*settingsPort());  // a refused number raises cePortBusy at once
    if (g != generation_ || !vars_.InitBusy || vars_.InitEnded) return;
    zeda_->setWorkFJ(quint8(unit));
    const common::ByteArray bytes = init::addressTableBytes(table);
    QString error;
    // A false Init ends the attempt with the control's error text.
    if (!zeda_->Init(bytes, &error)) {
        endInitialisation(error);
        return;
    }
    // Init returns at once, its pauses run on timers; a port that cannot be
    // opened has ended the attempt already, through its event.
    if (g == generation_ && vars_.InitBusy && !vars_.InitEnded)
        ShowInitStatus(QString::number(unit) + QStringLiteral("号分机正在初始化......"));
}

// Busy disables the button; picking a unit in cbFenji_Click enables it again, and a press while
// busy aborts.
void FormInit::SetInitBusy(bool busy) {
    vars_.InitBusy = busy;
    cbInit->setEnabled(!busy);
}

void FormInit::ShowInitStatus(const QString& text) {
    statusPanel1->setText(QStringLiteral("状态：") + text);
}

void FormInit::endInitialisation(const QString& text) {
    ShowInitStatus(text);
    SetInitBusy(false);
    // StartInitialisation checks this flag after each call to the control.
    vars_.InitEnded = true;
}

void FormInit::OnComm(int ComEven) {
    // An unloaded window's control no longer speaks for the keeper: its
    // events must not end the busy state a reopened window shows.
    if (!vars_.InitBusy || core::windows::isUnloaded(this)) return;
    // The unit number named in the messages is the one the control worked with.
    const QString n = QString::number(zeda_->WorkFJ());
    switch (ComEven) {
        case zeda::ceTimeout:
            endInitialisation(QStringLiteral("主机无响应！"));
            break;
        case zeda::ceDataError:
            endInitialisation(QStringLiteral("通讯受干扰！"));
            break;
        case zeda::ceSumError:
            endInitialisation(QStringLiteral("返回数据校验错误！"));
            break;
        case zeda::ceDeviceOk:
            endInitialisation(n + QStringLiteral("号分机地址接收标志位正确！分机初始化完毕！"));
            break;
        case zeda::ceDeviceError:
            endInitialisation(n + QStringLiteral("号分机接收标志位错误！"));
            break;
        // A port that cannot be opened or set ends the attempt; the keeper
        // would otherwise wait on a window that no event will ever release.
        case zeda::cePortError:
        case zeda::cePortBusy:
            endInitialisation(kPortTrouble);
            break;
        // Received data and cefinished only report progress; the attempt stays busy until an event
        // that ends it.
        case zeda::ceDataReceived: {
            common::ByteArray data;
            zeda_->GetData(data);
            ShowInitStatus(QStringLiteral("接收到数据") +
                           QString::fromStdString(common::BytesToHexText(data)));
            break;
        }
        case zeda::cefinished:
            ShowInitStatus(n + QStringLiteral("号分机地址已正确发送到主机..."));
            break;
        default:
            break;
    }
}

// A double-click on the window opens the trace viewer, loading it, and so clearing the trace file,
// when it is not loaded.
void FormInit::mouseDoubleClickEvent(QMouseEvent* e) {
    auto& viewer = forms::FormDebug();
    viewer.show();
    viewer.raise();
    e->accept();
}

void FormInit::closeEvent(QCloseEvent* e) {
    // InitBusy lives in vars_, kept by the accessor, so a reopened window shows the busy state;
    // OnComm of this unloaded instance is then ignored.
    core::windows::unloadForm(this);
    e->accept();
}

}  // namespace measure
