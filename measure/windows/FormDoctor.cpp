/*
 * Runs the control's self-tests and writes each one's outcome into a log. startTest checks the
 * request, records the kind in the shared DoctorVariables, disables the buttons, configures the
 * control and starts the test, which returns at once. The control's event reaches OnComm, which
 * writes the lines for that kind and event, adds host or unit detail read from the control where
 * wanted, and enables the buttons again. The log can be cleared or saved, and a double-click on
 * the hidden frame opens the trace viewer.
 */
#include "measure/windows/FormDoctor.h"

#include <QCloseEvent>
#include <QDir>
#include <QMouseEvent>

#include "common/common.h"
#include "core/lookups/house_lookups.h"
#include "core/state/shared_state.h"
#include "core/values/settings_values.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_slot.h"
#include "measure/doctor/log_file.h"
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

constexpr int kTextTop = 1260;  // twips: the log starts below the buttons and the warning

struct TestSettings {
    qint16 comm = 1;
    qint32 waitTime = 60;
    bool wireless = false;
};

// Columns Comm, WaitTime and wireless of the settings row; nothing without a row.
std::optional<TestSettings> testSettings() {
    auto& rs = core::shared().data.RsCanShuA;
    if (!rs || !rs->isOpen() || rs->recordCount() == 0) return std::nullopt;
    // The current record is read when the cursor sits on one; only a cursor before the first or
    // past the last is moved to the first.
    if (rs->bof() || rs->eof()) rs->moveFirst();
    TestSettings t;
    t.comm = qint16(rs->field(QStringLiteral("Comm")).toInt());
    t.waitTime = rs->field(QStringLiteral("WaitTime")).toInt();
    t.wireless = rs->field(QStringLiteral("wireless")).toBool();
    return t;
}

QByteArray toBytes(const common::ByteArray& a) {
    // Copies the control's bytes so the doctor helpers can read them; an empty array gives an
    // empty QByteArray.
    return QByteArray(reinterpret_cast<const char*>(a.bytes.data()), qsizetype(a.bytes.size()));
}

}  // namespace

FormDoctor::FormDoctor(DoctorVariables& vars, QWidget* parent)
    : QWidget(parent, Qt::Window), vars_(vars) {
    setWindowTitle(QStringLiteral("系统诊断"));
    twips::resize(this, 8865, 7800);
    core::windows::setDecorations(this, {true, true, true, true});

    auto button = [this](const char* caption, int left) {
        auto* b = twips::button(this, QString::fromUtf8(caption), left, 120, 1100, 420);
        return b;
    };
    cmdComm = button("检测串口", 120);
    cmdMain = button("检测主机", 1320);
    twips::label(this, QStringLiteral("分机号："), 2580, 180, 800, 300);
    cbFenji = new QComboBox(this);
    cbFenji->setObjectName(QStringLiteral("cbFenji"));
    cbFenji->setEditable(true);
    cbFenji->setInsertPolicy(QComboBox::NoInsert);
    twips::place(cbFenji, 3360, 150, 900, 360);
    cmdSub = button("检测分机", 4380);
    cmdflush = button("清空", 5580);
    cmdSave = button("保存", 6780);
    Label1 = twips::label(
        this,
        QStringLiteral("***注意：检测串口前需要短接主机的2、3脚，非我公司技术人员请勿操作！！！"),
        120, 690, 6000, 300);
    Frame = new QFrame(this);
    Frame->setFrameShape(QFrame::NoFrame);
    twips::place(Frame, 6240, 600, 2535, 420);
    // The filter routes the frame's double-click to eventFilter, which opens the trace viewer.
    Frame->installEventFilter(this);
    edText = new QPlainTextEdit(this);
    edText->setObjectName(QStringLiteral("edText"));
    edText->setLineWrapMode(QPlainTextEdit::NoWrap);
    edText->setGeometry(0, platform::twipsToPx(kTextTop), width(),
                        height() - platform::twipsToPx(kTextTop));

    connect(cmdComm, &QPushButton::clicked, this, [this] { cmdComm_Click(); });
    connect(cmdMain, &QPushButton::clicked, this, [this] { cmdMain_Click(); });
    connect(cmdSub, &QPushButton::clicked, this, [this] { cmdSub_Click(); });
    connect(cmdflush, &QPushButton::clicked, this, [this] { cmdflush_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    // The unit test only needs some text to be enabled; whether the text is a valid unit number is
    // checked in startTest.
    auto followCombo = [this] { cmdSub->setEnabled(!cbFenji->currentText().isEmpty()); };
    connect(cbFenji, &QComboBox::editTextChanged, this, followCombo);
    connect(cbFenji, &QComboBox::activated, this, followCombo);

    // A control that cannot be created leaves ZEDA and zeda_ null and its cause in controlError_;
    // the window still loads, and each test is then refused with that cause.
    ZEDA = platform::createControl(QString::fromLatin1(zeda::kProgId), this, &controlError_);
    zeda_ = ZEDA ? zeda::asZeda(ZEDA) : nullptr;
    if (zeda_) zeda_->connectOnComm(this, [this](int e) { OnComm(e); });

    LoadDoctorUnits();
}

FormDoctor::~FormDoctor() {
    // The port goes with the window.
    if (zeda_) zeda_->clos();
}

void FormDoctor::LoadDoctorUnits() {
    cbFenji->clear();
    for (std::int16_t u : core::ListExtensionUnits(core::shared()))
        cbFenji->addItem(QString::number(u));
    // No unit is chosen at load, so the unit test starts disabled to match the empty text.
    cbFenji->setEditText(QString());
    cmdSub->setEnabled(false);
}

void FormDoctor::EnableTestButtons(bool enabled) {
    cmdComm->setEnabled(enabled);
    cmdMain->setEnabled(enabled);
    cmdSub->setEnabled(enabled && !cbFenji->currentText().isEmpty());
}

void FormDoctor::AppendDiagnosis(const QString& text, bool alarm) {
    QTextCursor c(edText->document());
    c.movePosition(QTextCursor::End);
    c.insertText(doctor::logText({text, alarm}) + QLatin1Char('\n'));
    edText->setTextCursor(c);
}

void FormDoctor::startTest(int kind) {
    const QString unitText = cbFenji->currentText();
    auto refuse = [](const QString& message) {
        platform::msgBox(message, platform::MsgButtons::Ok, QStringLiteral("注意!"),
                         platform::MsgIcon::Warning);
    };
    // Refusals come in this order, each showing a warning and returning with the buttons
    // untouched: unit number (unit test only), settings row, its Comm and WaitTime values, then
    // the control.
    if (kind == doctor::UnitTest && !init::parseUnitNumber(unitText))
        return refuse(QStringLiteral("分机号应是1到32之间的数字！"));
    const auto settings = testSettings();
    if (!settings) return refuse(QStringLiteral("系统参数表为空，请先进行检测设置！"));
    if (const QString refused = core::values::settingsRowRefusal(
            core::shared(), {&core::values::canshua::kComm, &core::values::canshua::kWaitTime});
        !refused.isEmpty())
        return refuse(refused + QStringLiteral("，不能进行诊断。"));
    if (!zeda_) return refuse(QStringLiteral("无法加载通讯控件：") + controlError_);

    // Stored before the test starts because OnComm reads the kind from vars_, which the accessor
    // keeps beyond this window.
    vars_.TestKind = kind;
    // An empty entry separates this test from the previous one in the log.
    AppendDiagnosis(QString(), false);
    AppendDiagnosis(doctor::startText(kind, unitText), false);
    // The buttons stay disabled until OnComm, which enables them again after any event.
    EnableTestButtons(false);
    // The settings are read again for each test, so a change in the settings row takes effect at
    // the next test.
    zeda_->setAppPath(platform::stationFolder());
    zeda_->setWaitAnswerTime(settings->waitTime);
    zeda_->setComPort(settings->comm);
    zeda_->setWireless(settings->wireless);
    // Each test returns at once; its pause runs on a timer of the control,
    // which goes with the window when it is closed meanwhile.
    switch (kind) {
        case doctor::SerialTest:
            zeda_->CheckComm();
            break;
        case doctor::HostTest:
            zeda_->CheckMain();
            break;
        case doctor::UnitTest:
            // The control gets the trimmed text as the unit number, so leading or trailing blanks
            // do not reach it.
            zeda_->setFenJiNo(unitText.trimmed());
            zeda_->CheckSub();
            break;
    }
}

void FormDoctor::OnComm(int ComEven) {
    const int kind = vars_.TestKind;
    // Every event writes its lines and then enables the buttons; host or unit detail is added only
    // for the kind and event pairs the doctor helpers pick.
    for (const doctor::DiagnosisLine& l : doctor::eventLines(kind, ComEven, zeda_->WorkFJ()))
        AppendDiagnosis(l.text, l.alarm);
    if (doctor::wantsHostDetail(kind, ComEven)) ShowHostDetail();
    if (doctor::wantsUnitDetail(kind, ComEven)) ShowUnitDetail();
    EnableTestButtons(true);
}

void FormDoctor::ShowHostDetail() {
    common::ByteArray data;
    zeda_->GetData(data);
    const doctor::DiagnosisLine l = doctor::hostDetailLine(toBytes(data));
    AppendDiagnosis(l.text, l.alarm);
}

void FormDoctor::ShowUnitDetail() {
    common::ByteArray data;
    zeda_->GetData(data);
    for (const doctor::DiagnosisLine& l : doctor::unitDetailLines(toBytes(data), zeda_->WorkFJ()))
        AppendDiagnosis(l.text, l.alarm);
}

void FormDoctor::cmdSave_Click() {
    platform::FileRequest r;
    r.title = QStringLiteral("另存为...");
    // The dialog opens in the station folder with 诊断记录.log as the proposed name.
    r.folder = QDir(platform::stationFolder()).filePath(QStringLiteral("诊断记录.log"));
    r.filter = QStringLiteral("诊断记录文件(*.log)");
    r.save = true;
    r.defaultSuffix = QStringLiteral("log");  // the dialog asks about the name with it
    const QString path = platform::fileDialog(r);
    if (path.isEmpty()) return;  // cancelled: nothing is saved
    // saveLog returns an empty text on success and the cause otherwise, which is shown as a
    // warning.
    const QString failure =
        doctor::saveLog(path, edText->toPlainText(), core::files::stationPlaces());
    if (!failure.isEmpty())
        platform::msgBox(failure, platform::MsgButtons::Ok, QStringLiteral("注意!"),
                         platform::MsgIcon::Warning);
}

bool FormDoctor::eventFilter(QObject* o, QEvent* e) {
    if (o == Frame && e->type() == QEvent::MouseButtonDblClick) {
        // Touching the viewer loads it when it is not loaded, which clears the trace file;
        // returning true consumes the double-click.
        auto& viewer = forms::FormDebug();
        viewer.show();
        viewer.raise();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void FormDoctor::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int top = platform::twipsToPx(kTextTop);
    // When the window is shorter than kTextTop, the log keeps a height of 100 twips rather than a
    // zero or negative one.
    edText->setGeometry(0, top, width(),
                        top < height() ? height() - top : platform::twipsToPx(100));
}

void FormDoctor::closeEvent(QCloseEvent* e) {
    // The port is closed here as well as in the destructor, so it is released as soon as the
    // window closes.
    if (zeda_) zeda_->clos();
    core::windows::unloadForm(this);
    e->accept();
}

}  // namespace measure
