/*
 * Builds the fixed-size number prompt from twip measures: a blue caption, the entry box Text1 and
 * the 拨叫 button, with the cursor starting in Text1; clicking 拨叫 stores the typed text in
 * EnteredNumber() and accepts the dialog.
 */
#include "CallLine/windows/Form1.h"

#include "CallLine/line_status.h"
#include "platform/twips.h"

namespace tarvisol {

Form1::Form1(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("电话号码"));
    setFixedSize(platform::twipsToPx(4560), platform::twipsToPx(1200));
    // Closing only hides the dialog; the object and its widgets stay alive for the next showing.
    setAttribute(Qt::WA_DeleteOnClose, false);

    Label1 = new QLabel(QStringLiteral("请填写对方的电话号码："), this);
    Label1->setGeometry(platform::twipsRect(600, 120, 3300, 300));
    QFont kai(QStringLiteral("楷体_GB2312"));
    kai.setPointSize(15);
    Label1->setFont(kai);
    QPalette pal = Label1->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label1->setPalette(pal);
    Label1->adjustSize();  // the label sizes itself to its text

    Text1 = new QLineEdit(this);
    Text1->setGeometry(platform::twipsRect(120, 600, 3615, 375));
    QFont song(QStringLiteral("宋体"));
    song.setPointSize(12);
    Text1->setFont(song);

    Command1 = new QPushButton(QStringLiteral("拨叫"), this);
    Command1->setGeometry(platform::twipsRect(3840, 600, 615, 375));
    // With no default button, Return in Text1 presses nothing; only a click on 拨叫 stores the
    // number.
    Command1->setAutoDefault(false);
    Command1->setDefault(false);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);

    Label1->setFocusPolicy(Qt::NoFocus);
    setTabOrder(Text1, Command1);
    Text1->setFocus();
}

void Form1::Command1_Click() {
    // The text is stored as typed, even when it is empty or blank.
    EnteredNumber() = Text1->text();
    accept();
}

}  // namespace tarvisol
