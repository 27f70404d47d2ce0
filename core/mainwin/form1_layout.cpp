// Form1's controls at their places (twips at the design size 15240 x 10635).
#include <QMenuBar>
#include <QStyle>

#include "core/mainwin/Form1.h"
#include "core/pictures/view_pictures.h"
#include "core/windows/twips_builders.h"
#include "platform/twips.h"

namespace core {

namespace twips = windows::twips;

using platform::twipsToPx;

namespace {

// Background of the main form; the banner panel Picture10 also takes it in place of the panel
// colour.
const QColor kFormColour(0xFF, 0xC0, 0x80);  // &H0080C0FF&
const QColor kPanelColour(0xFF, 0xE0, 0xC0);

using twips::label;

// Every panel built through this helper gets the panel colour; the border is on unless the caller
// passes false, as the banner panel does.
windows::PictureBox* panel(QWidget* parent, int l, int t, int w, int h, bool border = true) {
    auto* p = twips::panel(parent, l, t, w, h);
    p->setBackColor(kPanelColour);
    p->setBorder(border);
    return p;
}

// Tooltips of the 19 view buttons, indexed by button number: viewButton reads entry i for tu[i],
// so the order must match the numbers passed to it below.
const char* const kViewTips[19] = {
    "选择仓",   "文字显示",   "图形显示",   "横切面一层", "横切面二层", "横切面三层", "横切面四层",
    "报警分析", "纵切面一层", "纵切面二层", "纵切面三层", "纵切面四层", "纵切面向前", "纵切面向后",
    "侧面向左", "横切面向上", "横切面向下", "侧面向右",   "仓层温分析"};

// Buttons in a row sit 700 twips apart, leaving a 100-twip gap between neighbours.
constexpr int kButton = 600;  // a view button, 600 x 600 twips

}  // namespace

// The menu bar is built in display order, and each action is kept in its member so the handlers
// below can be wired; 数据对比, 粮情管理 and 退出 are plain top-level actions with no drop-down.
void Form1::buildMenus() {
    auto* bar = menuBar();

    jcsys = bar->addMenu(QStringLiteral("检测和分析(&J)"));
    sysLW = jcsys->addAction(QStringLiteral("粮温检测(&W)"));
    sys13 = jcsys->addAction(QStringLiteral("分析选择(&C)"));

    sys2 = bar->addMenu(QStringLiteral("仓温打印(&P)"));
    sys22 = sys2->addAction(QStringLiteral("仓温打印(&W)"));
    sys23 = sys2->addAction(QStringLiteral("单仓仓房打印(&F)"));
    sysDianL = sys2->addAction(QStringLiteral("单仓电缆打印(&L)"));
    sysGL = sys2->addAction(QStringLiteral("仓房最新管理信息(&X)"));
    xxhz = sys2->addAction(QStringLiteral("粮仓信息汇总报表(&R)"));

    sys3 = bar->addMenu(QStringLiteral("数据处理(&B)"));
    sys33 = sys3->addAction(QStringLiteral("数据备份"));
    sys32 = sys3->addAction(QStringLiteral("数据恢复"));
    sys34 = sys3->addAction(QStringLiteral("数据删除"));
    bar3 = sys3->addSeparator();
    sys31 = sys3->addAction(QStringLiteral("压缩数据库"));

    sjdb = bar->addAction(QStringLiteral("数据对比(&C)"));
    // The compare entry is created and wired like the others but starts hidden.
    sjdb->setVisible(false);

    sys5 = bar->addMenu(QStringLiteral("曲线显示(&Q)"));
    sys51 = sys5->addAction(QStringLiteral("月层曲线"));
    sys53 = sys5->addAction(QStringLiteral("季度曲线"));
    sys52 = sys5->addAction(QStringLiteral("年层曲线"));

    SYSLQGL = bar->addAction(QStringLiteral("粮情管理(&L)"));

    sys71 = bar->addMenu(QStringLiteral("帮助(&H)"));
    sys72 = sys71->addAction(QStringLiteral("目录"));
    bar1 = sys71->addSeparator();
    sys73 = sys71->addAction(QStringLiteral("关于..."));
    mnujs = sys71->addAction(QStringLiteral("技术支持..."));

    sys6 = bar->addAction(QStringLiteral("退出(&E)"));

    // Object names mirror the member names, so each of the 25 entries (20 actions and the five
    // drop-downs' menu actions) can be found by name.
    const std::pair<QAction*, const char*> names[] = {{sysLW, "sysLW"},
                                                      {sys13, "sys13"},
                                                      {sys22, "sys22"},
                                                      {sys23, "sys23"},
                                                      {sysDianL, "sysDianL"},
                                                      {sysGL, "sysGL"},
                                                      {xxhz, "xxhz"},
                                                      {sys33, "sys33"},
                                                      {sys32, "sys32"},
                                                      {sys34, "sys34"},
                                                      {sys31, "sys31"},
                                                      {sjdb, "sjdb"},
                                                      {sys51, "sys51"},
                                                      {sys53, "sys53"},
                                                      {sys52, "sys52"},
                                                      {SYSLQGL, "SYSLQGL"},
                                                      {sys72, "sys72"},
                                                      {sys73, "sys73"},
                                                      {mnujs, "mnujs"},
                                                      {sys6, "sys6"},
                                                      {jcsys->menuAction(), "jcsys"},
                                                      {sys2->menuAction(), "sys2"},
                                                      {sys3->menuAction(), "sys3"},
                                                      {sys5->menuAction(), "sys5"},
                                                      {sys71->menuAction(), "sys71"}};
    for (auto [a, n] : names) a->setObjectName(QString::fromLatin1(n));

    // Only the 20 leaf actions are connected; the five drop-down headers carry no handler.
    connect(sysLW, &QAction::triggered, this, &Form1::sysLW_Click);
    connect(sys13, &QAction::triggered, this, &Form1::sys13_Click);
    connect(sys22, &QAction::triggered, this, &Form1::sys22_Click);
    connect(sys23, &QAction::triggered, this, &Form1::sys23_Click);
    connect(sysDianL, &QAction::triggered, this, &Form1::sysDianL_Click);
    connect(sysGL, &QAction::triggered, this, &Form1::sysGL_Click);
    connect(xxhz, &QAction::triggered, this, &Form1::xxhz_Click);
    connect(sys33, &QAction::triggered, this, &Form1::sys33_Click);
    connect(sys32, &QAction::triggered, this, &Form1::sys32_Click);
    connect(sys34, &QAction::triggered, this, &Form1::sys34_Click);
    connect(sys31, &QAction::triggered, this, &Form1::sys31_Click);
    connect(sjdb, &QAction::triggered, this, &Form1::sjdb_Click);
    connect(sys51, &QAction::triggered, this, &Form1::sys51_Click);
    connect(sys53, &QAction::triggered, this, &Form1::sys53_Click);
    connect(sys52, &QAction::triggered, this, &Form1::sys52_Click);
    connect(SYSLQGL, &QAction::triggered, this, &Form1::SYSLQGL_Click);
    connect(sys72, &QAction::triggered, this, &Form1::sys72_Click);
    connect(sys73, &QAction::triggered, this, &Form1::sys73_Click);
    connect(mnujs, &QAction::triggered, this, &Form1::mnujs_Click);
    connect(sys6, &QAction::triggered, this, &Form1::sys6_Click);
}

// The toolbar comes from a 17-entry table: null keys become 12-pixel spacers, the rest become
// actions with an icon looked up by key, recorded in buttons_ and toolButtons_ under that key.
void Form1::buildToolbar() {
    Toolbar1 = new QToolBar(client);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setGeometry(0, 0, twipsToPx(15240), twipsToPx(615));
    Toolbar1->setIconSize(QSize(28, 28));
    Toolbar1->setMovable(false);
    pointCurveGroup = new QActionGroup(this);
    pointCurveGroup->setExclusive(true);

    struct Def {
        const char* key;  // nullptr: a placeholder
        const char* tip;
        int style;  // 0 button, 1 drop-down, 2 group
    };
    const Def defs[17] = {
        {"jc", "粮情检测", 0},       {nullptr, nullptr, 0},   {"dy", "打印", 1},
        {nullptr, nullptr, 0},       {"bf", "数据备份", 0},   {"hf", "数据恢复", 0},
        {nullptr, nullptr, 0},       {"yd", "月点温曲线", 2}, {"nd", "年点温曲线", 2},
        {"gw", "高温点推理分析", 2}, {nullptr, nullptr, 0},   {"yc", "月层曲线", 0},
        {"jw", "季层曲线", 0},       {"nc", "年层曲线", 0},   {nullptr, nullptr, 0},
        {"hl", "帮助目录", 0},       {nullptr, nullptr, 0}};
    for (const Def& d : defs) {
        if (!d.key) {
            auto* spacer = new QWidget(Toolbar1);
            spacer->setFixedWidth(12);
            Toolbar1->addWidget(spacer);
            continue;
        }
        const QString key = QString::fromLatin1(d.key);
        auto* a = new QAction(QIcon(windows::toolbarPicture(key)), QString::fromUtf8(d.tip), this);
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(d.tip));
        // The three style-2 buttons (yd, nd, gw) share the exclusive pointCurveGroup, so checking
        // one unchecks the other two.
        if (d.style == 2) {
            a->setCheckable(true);
            pointCurveGroup->addAction(a);
        }
        // The one drop-down (dy) gets four menu entries whose triggers call
        // Toolbar1_ButtonMenuClick with 1 to 4 in table order; the null entry becomes a separator
        // yet still takes index 3, so 仓房信息 is 4.
        if (d.style == 1) {
            printMenu = new QMenu(this);
            const char* items[4] = {"仓房打印", "电缆打印", nullptr, "仓房信息"};
            for (int i = 0; i < 4; ++i) {
                QAction* it = items[i] ? printMenu->addAction(QString::fromUtf8(items[i]))
                                       : printMenu->addSeparator();
                if (!items[i]) it->setObjectName(QStringLiteral("bar1"));
                const int index = i + 1;
                connect(it, &QAction::triggered, this,
                        [this, index] { Toolbar1_ButtonMenuClick(index); });
                printItems_.push_back(it);
            }
            a->setMenu(printMenu);
        }
        Toolbar1->addAction(a);
        // widgetForAction only finds the button after addAction, so the cast must follow it; tb
        // may be null and is stored as it is.
        auto* tb = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(a));
        // With MenuButtonPopup a click on the button itself fires Toolbar1_ButtonClick("dy"),
        // while the arrow opens printMenu.
        if (tb && d.style == 1) tb->setPopupMode(QToolButton::MenuButtonPopup);
        connect(a, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        buttons_[key] = a;
        toolButtons_[key] = tb;
    }
    // Needs the key "yd" in buttons_; since it is in the exclusive group, nd and gw start
    // unchecked.
    buttons_["yd"]->setChecked(true);  // pressed at start
}

// Builds the view area Picture1 with its statistics line and welcome texts, then the panels around
// it, all placed in twips of the design size; panels created later lie over earlier ones until the
// raise calls at the end.
void Form1::buildClientArea() {
    Picture1 = new windows::PictureBox(client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    twips::place(Picture1, 120, 600, 15015, 6615);
    Picture1->setBackColor(Qt::white);

    // Statistics line at the top of the view area.
    Label5 = label(Picture1, QStringLiteral("检测时间:"), 120, 60, 1000, 300);
    Label6 = label(Picture1, QString(), 1120, 60, 2900, 300);
    // cws gets 17 slots: 0 to 3 for the four statistics below and 4 to 16 for the information
    // panel, so every slot ends up holding a label.
    cws.assign(17, nullptr);
    const std::pair<int, const char*> stats[4] = {
        {10, "层高温:"}, {9, "层低温:"}, {8, "层均温:"}, {7, "粮均温:"}};
    for (int k = 0; k < 4; ++k) {
        // Each statistic takes 2200 twips: a 950 caption and a 1100 value, leaving 150 before the
        // next; e.g. k = 3 starts at 10800 and its value ends at 12850.
        const int left = 4200 + k * 2200;
        // These captions go into cangq at 10, 9, 8 and 7, beside the information panel's indexes 0
        // to 6 and 11 to 17.
        cangq[stats[k].first] =
            label(Picture1, QString::fromUtf8(stats[k].second), left, 60, 950, 300);
        cws[k] = label(Picture1, QString(), left + 950, 60, 1100, 300, Qt::AlignCenter);
    }

    // Welcome titles.
    Label8 = {label(Picture1, QStringLiteral("ORVA5200-K 型数字智能"), 600, 700, 13800, 900,
                    Qt::AlignCenter),
              label(Picture1, QStringLiteral("计算机粮情测控分析系统"), 600, 1650, 13800, 900,
                    Qt::AlignCenter)};
    // Title fonts are set in pixels, so they do not follow the twips conversion used for
    // positions.
    for (QLabel* l : Label8) {
        QFont f = l->font();
        f.setPixelSize(40);
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: rgb(160, 40, 10);"));
    }
    Label15 = {label(Picture1, QStringLiteral("研制单位:"), 2400, 2800, 1400, 360),
               label(Picture1, QStringLiteral("使用单位："), 2400, 3300, 1400, 360),
               label(Picture1, QStringLiteral("orva 粮情测控项目组"), 3800, 2800, 6000, 360)};
    Label12 = label(Picture1, QString(), 3800, 3300, 6000, 360);
    for (QLabel* l : {Label15[0], Label15[1], Label15[2], Label12}) {
        QFont f = l->font();
        f.setPixelSize(18);
        l->setFont(f);
    }
    // Label16 is a centred line under the titles that starts empty.
    Label16 = {label(Picture1, QString(), 600, 5400, 13800, 600, Qt::AlignCenter)};

    // Banner and clock panels over the view area.
    Picture10 = panel(client, 240, 4560, 15015, 855, false);
    Picture10->setBackColor(kFormColour);
    // The banner label starts at 14890, near the panel's right edge at 15015, so nearly all of it
    // lies beyond the panel at first; adjustSize then widens it to its text.
    Label10 =
        label(Picture10, QStringLiteral("欢迎使用ORVA5200型粮情测控系统--禾岚科技发展有限公司！"),
              14890, 180, 9000, 500);
    QFont bf = Label10->font();
    bf.setPixelSize(22);
    Label10->setFont(bf);
    Label10->adjustSize();

    // The clock panel overlaps both Picture1 and the banner; the raise calls at the end keep it
    // above them.
    Picture9 = panel(client, 11760, 3120, 3255, 3015);
    Label9 = label(Picture9, QStringLiteral("   系统报时"), 120, 120, 3000, 500);
    // Only entries 0 and 3 of Text1 are made here; the loop below makes every box held in Text1
    // read-only and centred.
    Text1[0] = new QLineEdit(Picture9);
    twips::place(Text1[0], 240, 900, 2760, 480);
    Text1[3] = new QLineEdit(Picture9);
    twips::place(Text1[3], 240, 1700, 2760, 480);
    for (auto& [i, t] : Text1) {
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignCenter);
    }

    // Measurement information panel.
    Picture2 = panel(client, 3150, 7320, 9135, 1125);
    // The storehouse caption and number take slot 0 of the panel's five-column grid, which is why
    // the loop below starts at slot 1.
    cangxx0 = label(Picture2, QStringLiteral("仓号:"), 60, 60, 800, 300);
    cangsl0 = label(Picture2, QString(), 860, 60, 967, 300, Qt::AlignCenter);
    // Caption index (cangq) and value index (cws, -1 none) in reading order.
    const struct {
        int caption;
        int value;
        const char* text;
    } info[] = {{0, 4, "仓温:"},       {1, 5, "气温:"},        {2, 6, "仓     湿:"},
                {3, 7, "气      湿:"}, {4, 8, "天      气:"},  {5, 9, "检测人:"},
                {6, 11, "数    量:"},  {11, 12, "入库时间:"},  {12, 13, "容重/出糙:"},
                {13, 14, "杂质:"},     {14, 15, "水分:"},      {15, 16, "品种:"},
                {17, 10, "害虫密度:"}, {16, -1, "磷化氢浓度:"}};
    int slot = 1;
    for (const auto& f : info) {
        // Five columns of 1827 twips and rows of 360: slot 1 lands at left 1887, top 60; slot 5 at
        // left 60, top 420; the 14 entries fill slots 1 to 14, so the last row starts at 780 and
        // ends at 1080, inside the 1125-high panel.
        const int left = (slot % 5) * 1827 + 60, top = (slot / 5) * 360 + 60;
        cangq[f.caption] = label(Picture2, QString::fromUtf8(f.text), left, top, 900, 300);
        // 磷化氢浓度 has a caption but no value label; its -1 leaves cws untouched.
        if (f.value >= 0)
            cws[f.value] = label(Picture2, QString(), left + 900, top, 900, 300, Qt::AlignCenter);
        ++slot;
    }
    cws[10]->setVisible(false);  // the pest-density value is never shown

    // Panels of view buttons.
    tu.assign(19, nullptr);
    auto viewButton = [this](QWidget* parent, int i, int l, int t) {
        auto* b = new windows::ImageButton(parent);
        twips::place(b, l, t, kButton, kButton);
        b->setToolTip(QString::fromUtf8(kViewTips[i]));
        b->setObjectName(QStringLiteral("tu%1").arg(i));
        tu[i] = b;
        connect(b, &windows::ImageButton::clicked, this, [this, i] {
            // tu_Click takes int&, and the captured i is const inside this lambda, so a local copy
            // is passed; while no view_ is installed the click does nothing.
            int index = i;
            if (view_) view_->tu_Click(index);
        });
    };
    Picture3 = panel(client, 120, 7320, 2900, 1200);
    viewButton(Picture3, 7, 240, 300);
    viewButton(Picture3, 14, 1000, 300);
    Picture4 = panel(client, 12360, 7320, 2775, 1200);
    viewButton(Picture4, 17, 240, 300);
    viewButton(Picture4, 18, 1000, 300);
    Picture5 = panel(client, 120, 8640, 4440, 1200);
    for (int i = 8; i <= 13; ++i) viewButton(Picture5, i, 120 + (i - 8) * 700, 300);
    Picture6 = panel(client, 9960, 8640, 5175, 1815);
    const int row6[6] = {3, 4, 5, 6, 15, 16};
    for (int k = 0; k < 6; ++k) viewButton(Picture6, row6[k], 360 + k * 700, 300);
    // Label17 is a narrow image button below the row of Picture6 that answers only double-clicks.
    Label17 = new windows::ImageButton(Picture6);
    twips::place(Label17, 0, 1200, 255, 615);
    Label17->setObjectName(QStringLiteral("Label17"));
    connect(Label17, &windows::ImageButton::doubleClicked, this, &Form1::Label17_DblClick);
    Picture7 = panel(client, 4680, 9480, 5160, 975);
    for (int i = 0; i <= 2; ++i) viewButton(Picture7, i, 120 + i * 700, 180);
    tu1 = new windows::ImageButton(Picture7);
    twips::place(tu1, 120 + 3 * 700, 180, kButton, kButton);
    tu1->setPicture(windows::resourcePicture(101 + 18));
    tu1->setToolTip(QStringLiteral("分析显示"));
    Image1 = new windows::ImageButton(Picture7);
    twips::place(Image1, 120 + 4 * 700, 180, kButton, kButton);
    Image1->setPicture(windows::comparePicture(false));
    Image1->setToolTip(QStringLiteral("数据对比"));
    // Image2 takes Image1's exact place with the other compare picture and starts hidden; only
    // Image1 is connected here.
    Image2 = new windows::ImageButton(Picture7);
    Image2->setGeometry(Image1->geometry());
    Image2->setPicture(windows::comparePicture(true));
    Image2->setVisible(false);
    connect(Image1, &windows::ImageButton::clicked, this, &Form1::Image1_Click);

    // Four captions that are not kept, and their value labels collected in wentable in the order
    // 长度, 宽度, 深度, 温度.
    Picture8 = panel(client, 4680, 8640, 5160, 780);
    const char* hover[4] = {"长度:", "宽度:", "深度:", "温度:"};
    for (int k = 0; k < 4; ++k) {
        label(Picture8, QString::fromUtf8(hover[k]), 60 + k * 1270, 240, 560, 300);
        wentable.push_back(label(Picture8, QString(), 620 + k * 1270, 240, 700, 300));
    }

    // Siblings made later draw over earlier ones; raising banner, clock panel and toolbar in this
    // order leaves the toolbar topmost and the clock panel above the banner where they meet.
    Picture10->raise();
    Picture9->raise();
    Toolbar1->raise();

    // Statistics hidden until a measurement is shown.
    Label5->setVisible(false);
    Label6->setVisible(false);
}

}  // namespace core
