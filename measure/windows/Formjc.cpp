// Construction, load, activation, placement of the plan buttons, selection
// and the menus of the measurement window. The run is in Formjc_run.cpp.
#include "measure/windows/Formjc.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <algorithm>

#include "core/core_windows.h"
#include "core/lookups/house_lookups.h"
#include "core/pictures/station_picture.h"
#include "core/state/shared_state.h"
#include "core/windows/elided_button.h"
#include "core/windows/form_activation.h"
#include "core/windows/main_window.h"
#include "core/windows/screen_fit.h"
#include "core/windows/storehouse_view.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_slot.h"
#include "measure/measure_windows.h"
#include "measure/windows/FormDebug.h"
#include "platform/clock.h"
#include "platform/controlhost.h"
#include "platform/dialogs.h"
#include "platform/station_folder.h"
#include "platform/stop_begun.h"
#include "platform/twips.h"
#include "zeda/zeda_interface.h"

namespace measure {

namespace twips = core::windows::twips;

using core::shared;
using core::windows::openers;
using core::windows::registered;
using core::windows::WindowId;

namespace {

QPushButton* bottomButton(QWidget* parent, const QString& caption, int x, int w = 975,
                          int h = 375) {
    return core::windows::twips::button(parent, caption, x, 8775, w, h);
}

// The legend pictures: the colour with its text drawn in it.
QPixmap legendPicture(const QColor& back, const QColor& text, const QString& caption) {
    QPixmap pm(75, 18);
    pm.fill(back);
    QPainter p(&pm);
    p.setPen(text);
    p.drawText(pm.rect(), Qt::AlignCenter, caption);
    return pm;
}

}  // namespace

Formjc::Formjc(QWidget* parent) : QWidget(parent, Qt::Window) {
    forms::detail::loading(this);
    guard_.boundByLoopLevel();
    gates_ = new core::windows::ItemGates(this);
    setWindowTitle(QStringLiteral("ORVA5200-K 型粮情测控系统"));
    setObjectName(QStringLiteral("Formjc"));
    core::windows::twips::resize(this, 13785, 9570);
    // No control box, no minimise or maximise button, fixed: the window
    // closes only through its own buttons and menu.
    core::windows::setDecorations(this, {false, false, false, false});
    core::windows::twips::centreOnScreen(this);

    TimerQuery.setInterval(int(platform::scaledMs(1.0)));
    Timersd.setInterval(500);
    Timerck.setInterval(int(platform::scaledMs(15.0)));
    Timerck.setSingleShot(false);
    connect(&TimerQuery, &QTimer::timeout, this, [this] {
        TimerQuery.stop();
        OnComm(zeda::ceQuerying);
    });
    connect(&Timersd, &QTimer::timeout, this, &Formjc::blink);
    connect(&Timerck, &QTimer::timeout, this, [this] { unloadSelf(); });
    connect(&TimerProcess, &QTimer::timeout, this, &Formjc::progressTick);
    TimerQuery.start();  // runs from creation until the last load step

    buildControls();
    buildMenus();
    hostControl();
    core::windows::trackForm(this, [this] { Form_Activate(); });

    // --- Load -----------------------------------------------------------------
    core::SharedState& s = shared();
    cmdbc->setText(s.MultiSave == 1 ? QStringLiteral("取消多次保存") : QStringLiteral("多次保存"));
    for (std::size_t i = 1; i < plan_.size(); ++i) plan_[i].tip = plan::kUnplacedTip;
    statusPanel1->clear();
    if (s.AutoMeasure) {
        Label2->show();
        Label3->show();
        Label2->setText(QString::number(s.AutoRunCount));
    }
    if (s.data.RsTestData && s.data.RsTestData->isOpen())
        s.data.RsTestData->setSort(QStringLiteral("TestDate"));
    setItemEnabled(ComTF, s.HostVersion != 0);
    loadPlanPicture();
    PlaceHouseButtons();
    Command2_Click();
    if (s.AutoMeasure) Testcom_Click();
    syssmart->setChecked(false);
    TimerQuery.stop();
}

Formjc::~Formjc() {
    if (zeda_ && roundRunning_) zeda_->clos();
}

void Formjc::buildControls() {
    Picture1 = new core::windows::PictureBox(this);
    twips::place(Picture1, 120, 240, 13530, 7995);
    Picture1->setObjectName(QStringLiteral("Picture1"));

    // Buttons 0 to 51 exist from the start; more come with a larger depot.
    ensureButtons(51);

    sysyuanc = bottomButton(this, QStringLiteral("远程测量"), 150, 990);
    Command6 = bottomButton(this, QStringLiteral("响应远程"), 1350);
    Command4 = bottomButton(this, QStringLiteral("位置调整"), 2625);
    ComTF = bottomButton(this, QStringLiteral("通风设置"), 3825);
    CommandTFJ = bottomButton(this, QStringLiteral("通风控制"), 5025);
    Command3 = bottomButton(this, QStringLiteral("清除"), 6240);
    Command2 = bottomButton(this, QStringLiteral("全选"), 7350);
    cmdbc = bottomButton(this, QStringLiteral("多次保存"), 8400, 1515, 390);
    Testcom = bottomButton(this, QStringLiteral("开始检测"), 10050);
    CommandXC = bottomButton(this, QStringLiteral("选仓察看"), 11250);
    exit = bottomButton(this, QStringLiteral("退出"), 12450);
    for (auto [b, name] : {std::pair{sysyuanc, "sysyuanc"},
                           {Command6, "Command6"},
                           {Command4, "Command4"},
                           {ComTF, "ComTF"},
                           {CommandTFJ, "CommandTFJ"},
                           {Command3, "Command3"},
                           {Command2, "Command2"},
                           {cmdbc, "cmdbc"},
                           {Testcom, "Testcom"},
                           {CommandXC, "CommandXC"},
                           {exit, "exit"}})
        b->setObjectName(QString::fromLatin1(name));

    gates_->add(sysyuanc, false, registered(WindowId::frmTerminal));
    gates_->add(Command6, false, [] { return false; });
    gates_->add(Command4, true, registered(WindowId::FrmWZ));
    gates_->add(ComTF, true, registered(WindowId::FrmTF));
    gates_->add(CommandTFJ, true, registered(WindowId::FormTFJZT));
    connect(sysyuanc, &QPushButton::clicked, this, [this] { showModeless(WindowId::frmTerminal); });
    connect(Command4, &QPushButton::clicked, this, [this] { showModal(WindowId::FrmWZ); });
    connect(ComTF, &QPushButton::clicked, this, [this] { showModal(WindowId::FrmTF); });
    connect(CommandTFJ, &QPushButton::clicked, this, [this] { showModal(WindowId::FormTFJZT); });
    connect(Command3, &QPushButton::clicked, this, &Formjc::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &Formjc::Command2_Click);
    connect(cmdbc, &QPushButton::clicked, this, &Formjc::cmdbc_Click);
    connect(Testcom, &QPushButton::clicked, this, &Formjc::Testcom_Click);
    connect(CommandXC, &QPushButton::clicked, this, &Formjc::CommandXC_Click);
    connect(exit, &QPushButton::clicked, this, &Formjc::exit_Click);

    struct Legend {
        int x;
        QColor back, text;
        const char* caption;
    };
    const Legend legends[8] = {{1823, plan::kYellow, Qt::black, "未选中"},
                               {120, plan::kGreen, Qt::black, "选中"},
                               {3526, plan::kWhite, Qt::red, "分机不存在"},
                               {5229, plan::kMagenta, Qt::black, "分机号出错"},
                               {6917, plan::kCyan, Qt::black, "校验值出错"},
                               {8590, plan::kBlue, Qt::yellow, "串口没打开"},
                               {10293, plan::kOrange, Qt::yellow, "通讯受干扰"},
                               {12000, plan::kRed, Qt::yellow, "测量完毕"}};
    for (int k = 0; k < 8; ++k) {
        auto* img = new core::windows::ImageButton(this);
        twips::place(img, legends[k].x, 8280, 1125, 270);
        img->setPicture(
            legendPicture(legends[k].back, legends[k].text, QString::fromUtf8(legends[k].caption)));
        img->setObjectName(QStringLiteral("Image1_%1").arg(k));
        if (k >= 2 && k <= 6) img->setCursor(Qt::WhatsThisCursor);
        connect(img, &core::windows::ImageButton::clicked, this, [this, k] { Image1_Click(k); });
        Image1.push_back(img);
    }

    Label3 = new core::windows::ImageButton(this);
    Label3->setText(QStringLiteral("停止"));
    twips::place(Label3, 3000, 8325, 600, 255);
    Label3->hide();
    connect(Label3, &core::windows::ImageButton::clicked, this, &Formjc::Label3_Click);
    Label2 = new QLabel(this);
    twips::place(Label2, 1320, 8280, 1500, 255);
    Label2->hide();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    statusPanel1 = new QLabel(StatusBar1);
    statusPanel2 = new QLabel(StatusBar1);
    statusPanel1->setMinimumWidth(platform::twipsToPx(5000));
    StatusBar1->addWidget(statusPanel1);
    StatusBar1->addWidget(statusPanel2, 1);
    StatusBar1->setGeometry(0, height() - 24, width(), 24);
    StatusBar1->installEventFilter(this);
    statusPanel1->setObjectName(QStringLiteral("StatusBar1_Panel1"));

    Probar = new QProgressBar(this);
    Probar->setRange(0, 400);
    Probar->setTextVisible(false);
    Probar->hide();
    // Over the status bar: beside panel 1, the width of panel 2 less a margin.
    Probar->setGeometry(statusPanel1->minimumWidth() + 3, StatusBar1->y() + 3,
                        width() - statusPanel1->minimumWidth() - 7, 18);
}

void Formjc::buildMenus() {
    menuBar = new QMenuBar(this);
    menuBar->setGeometry(0, 0, width(), 20);
    Mnucf = menuBar->addMenu(QStringLiteral("仓房模板(&B)"));
    Mnubd = Mnucf->addAction(QStringLiteral("仓房布点(&D)"));
    Mnufxq = Mnucf->addAction(QStringLiteral("分线器设置(&Q)"));
    Menuinit = Mnucf->addAction(QStringLiteral("分机初始化(&I)"));
    menuDoctor = Mnucf->addAction(QStringLiteral("系统诊断(&M)"));
    Mnucasz = menuBar->addMenu(QStringLiteral("参数设置(&C)"));
    syskm = Mnucasz->addAction(QStringLiteral("库名设置(&K)"));
    syscf = Mnucasz->addAction(QStringLiteral("仓房设置(&S)"));
    sysss = Mnucasz->addAction(QStringLiteral("检测设置(&Z)"));
    sysbj = Mnucasz->addAction(QStringLiteral("报警设置(&J)"));
    systf = Mnucasz->addAction(QStringLiteral("通风控制(&C)"));
    systqq = Mnucasz->addAction(QStringLiteral("天气情况(&T)"));
    Mnucasz->addSeparator();
    syssmart = Mnucasz->addAction(QStringLiteral("智能检测(&Q)"));
    syssmart->setCheckable(true);
    syssmart->setChecked(true);  // the design has it set; the load clears it
    Mnucasz->addSeparator();
    Peizhib = Mnucasz->addAction(QStringLiteral("配置备份(&I)"));
    PeiZhiF = Mnucasz->addAction(QStringLiteral("配置恢复(&F)"));
    Mnutc = menuBar->addAction(QStringLiteral("退出(&E)"));

    gates_->add(Mnubd, true, registered(WindowId::Form3));
    gates_->add(Mnufxq, true, registered(WindowId::Form4));
    gates_->add(Menuinit, true, registered(WindowId::FormInit));
    gates_->add(menuDoctor, true, registered(WindowId::FormDoctor));
    gates_->add(syscf, true, registered(WindowId::Form10));
    gates_->add(sysss, true, registered(WindowId::CanShuSZ));
    gates_->add(sysbj, true, registered(WindowId::BaoJSZ));
    gates_->add(systf, true, registered(WindowId::FrmTF));
    gates_->add(systqq, true, registered(WindowId::FrmTQ));
    gates_->add(Peizhib, true, registered(WindowId::FrmSChuL));
    gates_->add(PeiZhiF, true, registered(WindowId::FrmSChuL));

    connect(Mnubd, &QAction::triggered, this, [this] { openPassword(1, true); });
    connect(Mnufxq, &QAction::triggered, this, [this] { openPassword(10, true); });
    connect(Menuinit, &QAction::triggered, this, [this] { openPassword(103, false); });
    connect(menuDoctor, &QAction::triggered, this, [this] { showModeless(WindowId::FormDoctor); });
    connect(syskm, &QAction::triggered, this, [this] { showModal(WindowId::FormKmsz); });
    connect(syscf, &QAction::triggered, this, [this] { showModal(WindowId::Form10); });
    connect(sysss, &QAction::triggered, this, [this] { openPassword(2, true); });
    connect(sysbj, &QAction::triggered, this, [this] { showModal(WindowId::BaoJSZ); });
    connect(systf, &QAction::triggered, this, [this] { showModal(WindowId::FrmTF); });
    connect(systqq, &QAction::triggered, this, [this] { showModal(WindowId::FrmTQ); });
    connect(Peizhib, &QAction::triggered, this, [this] {
        shared().BackupMode = 4;
        showModal(WindowId::FrmSChuL);
    });
    connect(PeiZhiF, &QAction::triggered, this, [this] {
        shared().BackupMode = 5;
        showModal(WindowId::FrmSChuL);
    });
    connect(Mnutc, &QAction::triggered, this, &Formjc::exit_Click);
}

void Formjc::hostControl() {
    ZEDA = platform::createControl(QString::fromLatin1(zeda::kProgId), this, &controlError_);
    zeda_ = ZEDA ? zeda::asZeda(ZEDA) : nullptr;
    if (zeda_) onComm_ = zeda_->connectOnComm(this, [this](int e) { OnComm(e); });
}

void Formjc::loadPlanPicture() {
    // A missing or unreadable picture leaves the plan empty; the buttons still work.
    const QImage plan = core::planPicture(platform::stationFolder(), shared().DepotName);
    Picture1->setPicture(plan.isNull() ? QPixmap() : QPixmap::fromImage(plan));
}

void Formjc::ensureButtons(int n) {
    while (static_cast<int>(cang.size()) <= n) {
        const int i = static_cast<int>(cang.size());
        // A name wider than its button shows its start, cut with "…".
        auto* b = new core::windows::ElidedButton(Picture1);
        b->setObjectName(QStringLiteral("cang_%1").arg(i));
        b->hide();
        // Design size 200 × 180, widened × 3.6 and heightened × 1.8 at load.
        b->resize(platform::twipsToPx(720), platform::twipsToPx(324));
        QFont f = b->font();
        f.setPointSize(8);
        b->setFont(f);
        connect(b, &QPushButton::clicked, this, [this, i] { cang_Click(i); });
        cang.push_back(b);
        plan_.push_back(PlanButton{});
        paintButton(i);
    }
}

void Formjc::paintButton(int i) {
    if (i < 0 || i >= static_cast<int>(cang.size())) return;
    const PlanButton& p = plan_[i];
    QPushButton* b = cang[i];
    // A border of its own makes the style sheet paint the face flat, in the
    // colour table's exact colour whatever the platform style; a disabled
    // button's caption greys, so it does not look like an enabled one.
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; "
                                    "border: 1px solid #404040; }"
                                    "QPushButton:disabled { color: #808080; }")
                         .arg(p.colour.name()));
    b->setEnabled(p.enabled);
    b->setToolTip(p.tip);
    b->setText(p.caption);
    b->setProperty("Tag", p.tag);
}

QColor Formjc::cangBackColor(int i) const {
    return i >= 0 && i < static_cast<int>(plan_.size()) ? plan_[i].colour : QColor();
}

void Formjc::setCangBackColor(int i, const QColor& c) {
    if (i < 0) return;
    ensureButtons(i);
    plan_[i].colour = c;
    paintButton(i);
}

QString Formjc::cangTag(int i) const {
    return i >= 0 && i < static_cast<int>(plan_.size()) ? plan_[i].tag : QString();
}

// --- Gates of the items whose windows live in other parts of the program ------

void Formjc::setItemEnabled(QObject* item, bool on) {
    gates_->setItemEnabled(item, on);
}

bool Formjc::itemEnabled(QObject* item) const {
    return gates_->itemEnabled(item);
}

void Formjc::setRemoteMeasureEnabled(bool on) {
    setItemEnabled(sysyuanc, on);
}

void Formjc::setVentilationEnabled(bool on) {
    setItemEnabled(ComTF, on);
    setItemEnabled(CommandTFJ, on);
}

void Formjc::setMeasureButtonEnabled(bool on) {
    Command2->setEnabled(on);
}

void Formjc::setStatusCaption(const QString& text) {
    Testcom->setText(text);
}

void Formjc::openPassword(int target, bool modal) {
    if (platform::stopBegun()) return;  // as the openers: nothing opens during the stop
    shared().PasswordTarget = static_cast<std::int16_t>(target);
    // Not through the openers: their showing would raise a password box already open.
    auto& p = core::forms::passfrm();
    if (modal)
        p.exec();
    else
        p.show();
}

void Formjc::showModal(WindowId id) {
    openers().showModal(id);
}
void Formjc::showModeless(WindowId id) {
    openers().showModeless(id);
}

// --- Load, activation, placement ----------------------------------------------

void Formjc::Form_Activate() {
    if (shared().HostVersion == 0) {
        setItemEnabled(ComTF, false);
        setItemEnabled(CommandTFJ, false);
    }
    PlaceHouseButtons();
}

void Formjc::PlaceHouseButtons() {
    auto& rs = shared().data.RsBuildInfor;
    if (!rs || !rs->isOpen() || (rs->bof() && rs->eof())) {
        platform::msgBox(QStringLiteral("没有建立库!!"), platform::MsgButtons::Ok,
                         QStringLiteral("注意!"));
        return;
    }
    rs->moveLast();
    const int n = rs->recordCount();
    ButtonCount = n;
    ensureButtons(n);
    const int cUnit = rs->fieldIndex(QStringLiteral("FenjiNo"));
    for (int i = 1; i <= n; ++i) {
        rs->setAbsolutePosition(i);
        PlanButton& p = plan_[i];
        p.caption = rs->field(0).toString();
        const int unit = rs->field(cUnit).toInt();
        p.tip = QString::number(unit);
        p.tag = planTag(unit, p.caption);
        p.placed = true;
        paintButton(i);
        cang[i]->move(platform::twipsToPx(rs->field(6).toInt()),
                      platform::twipsToPx(rs->field(7).toInt()));
        cang[i]->show();
    }
}

// --- Selection and the bottom buttons ---------------------------------------------

void Formjc::cang_Click(int index) {
    selectionClick(plan_, ButtonCount, index, shared().VentCommand);
    for (int i = 1; i <= ButtonCount; ++i) paintButton(i);
}

void Formjc::Command2_Click() {
    selectAll(plan_, ButtonCount);
    for (int i = 0; i <= ButtonCount; ++i) paintButton(i);
}

void Formjc::Command3_Click() {
    const auto hold = guard_.hold();  // the message of what was not stored runs other events
    // A fan command (or the keeper) during a round ends that round first:
    // the next run must not start over a round still in progress.
    stopRound();
    statusPanel1->clear();
    Testcom->setEnabled(true);
    clearSelection(plan_, ButtonCount);
    for (int i = 1; i <= ButtonCount; ++i) paintButton(i);
    // The round cleared away tells what it could not store; a lost round's
    // step, still to come, then finds nothing left to tell.
    reportStoreFailures();
    if (core::windows::isUnloaded(this)) return;  // closed while the message was up
    core::SharedState& s = shared();
    if (s.AutoMeasure) {
        // Reload: the load steps select everything and start a new run.
        unloadSelf();
        Formjc& again = forms::Formjc();
        again.show();
        for (int i = 1; i <= again.ButtonCount; ++i) {
            const int sel = s.RunSelection.value(i);
            if (sel == 1) again.setCangBackColor(i, plan::kGreen);
            if (sel == 2) again.setCangBackColor(i, plan::kYellow);
        }
    }
}

void Formjc::cmdbc_Click() {
    core::SharedState& s = shared();
    if (cmdbc->text() != QStringLiteral("多次保存")) {
        s.MultiSave = 0;
        cmdbc->setText(QStringLiteral("多次保存"));
    } else {
        s.MultiSave = 1;
        cmdbc->setText(QStringLiteral("取消多次保存"));
    }
}

void Formjc::stopMainTimerzd() {
    if (auto* m = core::windows::loadedMainWindow()) m->stopTimerzd();
}

void Formjc::CommandXC_Click() {
    shared().AutoStopped = -1;
    stopMainTimerzd();
    Timerck.stop();
    unloadSelf();
    if (auto* m = core::windows::loadedMainWindow()) {
        if (auto* view = m->storehouseView()) {
            int zero = 0;
            view->tu_Click(zero);
        }
    }
}

void Formjc::exit_Click() {
    shared().VentCommand = 0;
    unloadSelf();
}

void Formjc::Label3_Click() {
    core::SharedState& s = shared();
    s.AutoMeasure = false;
    s.AutoRunCount = 0;
    stopMainTimerzd();
    Timerck.stop();
}

void Formjc::Image1_Click(int index) {
    static const char* texts[5][4] = {
        {"白色代表该仓所使用分机不存在", "1.分机可能没有安装。",
         "2.通讯线或电源线可能已断(检查分机电源指示灯)。", "3.分机可能已经损坏。"},
        {"紫色代表分机号回应出错", "1.某一个或某几个分机可能出现故障。",
         "2.通讯线可能与其他线发生短路。", "3.库区可能有电磁干扰。"},
        {"淡兰色代表校验值出错", "1.通讯主机可能出现故障。", "2.计算机串口可能出现问题。",
         "3.库区可能有电磁干扰。"},
        {"兰色代表计算机与通讯主机握手不成功。",
         "1.通讯主机可能出现故障(电源是否打开,电源指示灯是否亮)。",
         "2.通讯主机与计算机串口之间连接可能出现问题。", "3.计算机串口可能出现问题。"},
        {"橙色代表与通讯主机后分机通讯受干扰(收到数据不足)。", "1.通讯主机或分机可能出现故障。",
         "2.计算机配置有问题(某硬件(如声卡)中断或地址与串口冲突)。", "3.库区可能有电磁干扰。"}};
    if (index < 2 || index > 6) return;
    // Not through the openers: a legend already open takes the new texts where it is.
    auto& bz = core::forms::FormBZ();
    const auto& t = texts[index - 2];
    bz.Label1->setText(QString::fromUtf8(t[0]));
    bz.Label2->setText(QString::fromUtf8(t[1]));
    bz.Label3->setText(QString::fromUtf8(t[2]));
    bz.Label4->setText(QString::fromUtf8(t[3]));
    bz.show();
}

void Formjc::Unload() {
    unloadSelf();
}

void Formjc::unloadSelf() {
    if (core::windows::isUnloaded(this)) return;
    // The modem terminal goes with the window.
    openers().unload(WindowId::frmTerminal);
    stopRound();
    Timerck.stop();
    // Unloaded while the start or an event handler shows a message, or while
    // a handler's wait has its step still to run (the keeper's "退出" or the
    // automatic close): the window goes now for everyone else, but the guard
    // keeps the window and its control until those frames have returned and
    // the step has run; deleting them under their feet would crash the
    // program.
    if (!guard_.unwound()) QObject::disconnect(onComm_);
    core::windows::unloadForm(this);
    // A round ended by the unload (退出 between two units or during a unit's
    // 3-second wait, the automatic close during a retry pass) tells what it
    // could not store once the window has gone, in a box of its own; the
    // window stays until the box is closed.
    const auto hold = guard_.hold();
    reportStoreFailures();
}

void Formjc::closeEvent(QCloseEvent* e) {
    // No control box: the window closes only through its own buttons.
    if (!core::windows::isUnloaded(this)) e->ignore();
}

void Formjc::placeBesideMe(QWidget& w) {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // Not framed yet, `w` is taken to get the frame this window has.
    const QRect frame = frameGeometry();
    const QSize margins = frame.size() - size();
    const int menuBottom = mapToGlobal(QPoint(0, menuBar->geometry().bottom())).y();
    w.move(core::windows::placeBeside(frame, menuBottom, w.size() + margins,
                                      screen->availableGeometry()));
}

bool Formjc::eventFilter(QObject* o, QEvent* e) {
    if (o == StatusBar1 && e->type() == QEvent::MouseButtonDblClick) {
        // Through the accessor, to be placed before it shows: the window
        // manager honours a place a window has when it is mapped. A viewer
        // already on the screen stays where the keeper has it.
        if (openers().canShowModeless(WindowId::FormDebug) && !forms::formDebugShown())
            placeBesideMe(forms::FormDebug());
        showModeless(WindowId::FormDebug);
        return true;
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace measure
