#include "core/dialogs/FormBZ.h"

#include <QCloseEvent>

#include "core/windows/form_activation.h"
#include "core/windows/window_slot.h"
#include "platform/twips.h"

namespace core::windows {

using platform::twipsRect;

FormBZ::FormBZ(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("帮助"));
    setFixedSize(platform::twipsToPx(6240), platform::twipsToPx(3600));
    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(twipsRect(120, 60, 6000, 2700));
    auto label = [this](int top) {
        auto* l = new QLabel(Frame1);
        l->setGeometry(twipsRect(240, top, 5520, 500));
        l->setWordWrap(true);
        return l;
    };
    Label1 = label(240);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    Label2 = label(840);
    Label3 = label(1440);
    Label4 = label(2040);
    CommandTC = new QPushButton(QString::fromUtf8("退出"), this);
    CommandTC->setGeometry(twipsRect(4800, 2940, 1200, 420));
    connect(CommandTC, &QPushButton::clicked, this, [this] { unloadForm(this); });
    trackForm(this);
}

void FormBZ::closeEvent(QCloseEvent* e) {
    setProperty(kUnloadedProperty, true);
    e->accept();
}

}  // namespace core::windows
