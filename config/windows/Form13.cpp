/*
 * Edits the serials of one splitter: one repeater box and one box per measuring point, loaded from
 * splitters::loadSerials and written back through splitters::saveSerials on the main connection.
 * Display must run before any button is used, because it sets house_, splitter_ and the address
 * file path that the save and file buttons rely on. The enabled state of 保存 is the window's
 * unsaved-changes flag: any text change in a box enables it, a successful save or a fresh Display
 * disables it, and 退出 reads it. The file buttons move the same box contents to and from the
 * splitter's address file.
 */
#include "config/windows/Form13.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "config/splitters/address_file.h"
#include "config/widgets/SerialBox.h"
#include "core/lookups/house_lookups.h"
#include "core/windows/guarded_application.h"
#include "core/windows/measure_window.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "platform/desktop_open.h"
#include "platform/dialogs.h"
#include "platform/station_folder.h"

namespace config {

namespace twips = core::windows::twips;
using splitters::kPointSlots;

Form13::Form13(QWidget* parent) : Form13(core::shared(), parent) {}

Form13::Form13(core::SharedState& s, QWidget* parent) : QDialog(parent), s_(s) {
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(QStringLiteral("分线器设置"));
    twips::fixedSize(this, 10845, 6945);
    core::windows::setDecorations(this, core::windows::kDialogDecorations);

    auto serialBox = [](QWidget* parent, int left, int top) {
        auto* b = new SerialBox(parent);
        twips::place(b, left, top, 2295, 300);
        return b;
    };
    Frame2 = new QGroupBox(QStringLiteral("数字中继器"), this);
    twips::place(Frame2, 240, 120, 8895, 735);
    TextFXQ = serialBox(Frame2, 600, 300);

    Frame1 = new QGroupBox(QStringLiteral("测点"), this);
    twips::place(Frame1, 240, 960, 8895, 4695);
    // Three columns of 11 rows give box index i = col * 11 + r, so column 2, row 10 is i = 32
    // (labelled 33), at top 615 + 360 * 10 = 4215. The loop fills 33 entries, so TextWZ must hold
    // at least 33.
    const int boxX[] = {600, 3480, 6360}, labelX[] = {200, 3050, 5950};
    for (int col = 0; col < 3; ++col) {
        twips::label(Frame1, QStringLiteral("编号"), labelX[col], 300, 500, 255);
        twips::label(Frame1, QStringLiteral("序列号"), boxX[col] + 600, 300, 1000, 255);
        for (int r = 0; r < 11; ++r) {
            const int i = col * 11 + r, top = 615 + 360 * r;
            auto* l = twips::label(Frame1, QString::number(i + 1), labelX[col], top, 300, 255);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            TextWZ[i] = serialBox(Frame1, boxX[col], top);
            TextWZ[i]->setObjectName(QStringLiteral("TextWZ_%1").arg(i));
        }
    }

    FrameFile = new QGroupBox(QStringLiteral("地址文件"), this);
    twips::place(FrameFile, 240, 5760, 8895, 855);
    // Hidden until Display finds the trace viewer on screen.
    FrameFile->hide();
    lbFile = twips::label(FrameFile, QStringLiteral("文件名称："), 360, 360, 5175, 255);
    auto fileButton = [this](const char* caption, int left) {
        auto* b = twips::button(FrameFile, QString::fromUtf8(caption), left, 240, 1200, 400);
        b->setAutoDefault(false);
        return b;
    };
    cmdRead = fileButton("读取地址", 3360);
    cmdOpen = fileButton("打开文件", 4680);
    cmdClear = fileButton("清空地址", 6000);
    cmdSave = fileButton("保存到文件", 7320);
    // The label spans the buttons' row; keep the buttons clickable above it.
    lbFile->lower();

    CommBC = twips::button(this, QStringLiteral("保存"), 9600, 360, 855, 375);
    CommEXIT = twips::button(this, QStringLiteral("退出"), 9600, 960, 855, 375);
    for (QPushButton* b : {CommBC, CommEXIT}) b->setAutoDefault(false);

    connect(CommBC, &QPushButton::clicked, this, &Form13::CommBC_Click);
    connect(CommEXIT, &QPushButton::clicked, this, &Form13::CommEXIT_Click);
    connect(cmdRead, &QPushButton::clicked, this, &Form13::cmdRead_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &Form13::cmdOpen_Click);
    connect(cmdClear, &QPushButton::clicked, this, &Form13::cmdClear_Click);
    connect(cmdSave, &QPushButton::clicked, this, &Form13::cmdSave_Click);
    // Every change in any serial box counts as unsaved. This includes changes made by setBoxes,
    // which is why Display and the save switch 保存 off again afterwards.
    auto changed = [this] { CommBC->setEnabled(true); };
    connect(TextFXQ, &QLineEdit::textChanged, this, changed);
    for (QLineEdit* b : TextWZ) connect(b, &QLineEdit::textChanged, this, changed);

    twips::centreOnScreen(this);
}

void Form13::Display(int house, int splitter) {
    house_ = house;
    splitter_ = splitter;
    const splitters::SerialSet set = splitters::loadSerials(house, splitter, s_);

    // Asking never loads the trace viewer: loading it would empty its file.
    FrameFile->setVisible(core::windows::traceViewerShown());
    // The house number is narrowed to 16 bits for the name lookup.
    const QString name = core::HouseNameOf(static_cast<std::int16_t>(house), s_);
    const splitters::AddressPath p =
        splitters::AddressFilePath(platform::stationFolder(), name, splitter);
    // An empty path means no address file can be used; pathRefusal_ keeps the message that
    // pathUsable shows in that case.
    filePath_ = p.path;
    pathRefusal_ = p.message;
    lbFile->setText(QStringLiteral("文件名称： ") +
                    (filePath_.isEmpty() ? QString() : QFileInfo(filePath_).fileName()));
    // Only reading and opening need an existing file; saving may create it, and clearing never
    // touches it.
    const bool exists = !filePath_.isEmpty() && QFileInfo::exists(filePath_);
    cmdRead->setEnabled(exists);
    cmdOpen->setEnabled(exists);

    // Filling the boxes fires textChanged and enables 保存, so the next line disables it to mark the
    // loaded values as unchanged.
    setBoxes(set);
    CommBC->setEnabled(false);
}

// Slot 0 of the set is the repeater and slots 1 to kPointSlots are the points, so point p is shown
// in TextWZ[p - 1]; point 1 is TextWZ[0].
splitters::SerialSet Form13::boxes() const {
    splitters::SerialSet set;
    set[0] = GetSerialBox(*TextFXQ);
    for (int p = 1; p <= kPointSlots; ++p) set[p] = GetSerialBox(*TextWZ[p - 1]);
    return set;
}

void Form13::setBoxes(const splitters::SerialSet& set) {
    SetSerialBox(*TextFXQ, set[0]);
    for (int p = 1; p <= kPointSlots; ++p) SetSerialBox(*TextWZ[p - 1], set[p]);
}

void Form13::CommBC_Click() {
    const QString failure =
        splitters::saveSerials(*s_.data.MainDataEnv->conn, house_, splitter_, boxes());
    // On failure 保存 stays enabled, so 退出 still treats the data as unsaved.
    if (!failure.isEmpty()) {
        core::windows::tellFailure(failure);  // only the database refuses it
        return;
    }
    CommBC->setEnabled(false);
}

void Form13::CommEXIT_Click() {
    // The question is asked only while 保存 is enabled, that is, when something changed since the
    // last load or save.
    if (CommBC->isEnabled() &&
        platform::msgBox(QStringLiteral("您的数据已改变,是否保存?"), platform::MsgButtons::YesNo,
                         QStringLiteral("注意")) == platform::MsgResult::Yes) {
        CommBC_Click();
        if (CommBC->isEnabled()) return;  // not saved: the keeper's serials stay on screen
    }
    reject();
}

// Guards every file button. With no path it shows the refusal kept by Display and stops the
// action.
bool Form13::pathUsable() {
    if (!filePath_.isEmpty()) return true;
    platform::msgBox(pathRefusal_, platform::MsgButtons::Ok, QStringLiteral("注意"));
    return false;
}

void Form13::cmdRead_Click() {
    if (!pathUsable()) return;
    const splitters::FileResult r = splitters::readAddressFile(filePath_);
    if (!r.ok) {
        platform::msgBox(r.message, platform::MsgButtons::Ok, QStringLiteral("注意"));
        return;
    }
    // Replaces all boxes with the file's serials. The database is written only when 保存 is pressed.
    setBoxes(splitters::serialsOfAddressLines(r.lines));
}

void Form13::cmdOpen_Click() {
    if (!pathUsable()) return;
    platform::openForKeeper(filePath_);
}

void Form13::cmdClear_Click() {
    // Sets every box from a default-constructed SerialSet. The database is untouched until 保存.
    setBoxes({});
}

void Form13::cmdSave_Click() {
    if (!pathUsable()) return;
    // Writes what the boxes show now, including edits that were never saved to the database.
    const splitters::FileResult r = splitters::writeAddressFile(filePath_, boxes());
    platform::msgBox(r.ok ? QStringLiteral("地址文件已保存") : r.message, platform::MsgButtons::Ok,
                     r.ok ? QString() : QStringLiteral("注意"));
}

}  // namespace config
