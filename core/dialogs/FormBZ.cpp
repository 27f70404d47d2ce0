/*
 * Builds the colour-legend help window as a top-level widget: four word-wrapped labels in a group
 * box, laid out in twips, with their text left to the code that shows the window. Only the first
 * label is bold. The exit button unloads the window, which deletes itself on close and marks
 * itself unloaded in closeEvent.
 */
#include "core/dialogs/FormBZ.h"

#include <QCloseEvent>

#include "core/windows/form_activation.h"
#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_slot.h"
#include "platform/twips.h"

namespace core {

namespace twips = windows::twips;

FormBZ::FormBZ(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("帮助"));
    twips::fixedSize(this, 6240, 3600);
    windows::setDecorations(this, windows::kDialogDecorations);
    Frame1 = new QGroupBox(this);
    twips::place(Frame1, 120, 60, 6000, 2700);
    // The labels are 5520 by 500 twips at 600-twip steps, tops 240, 840, 1440 and 2040, so the
    // last ends at 2540, inside the 2700-high frame.
    auto label = [this](int top) {
        auto* l = new QLabel(Frame1);
        twips::place(l, 240, top, 5520, 500);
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
    CommandTC = twips::button(this, QStringLiteral("退出"), 4800, 2940, 1200, 420);
    connect(CommandTC, &QPushButton::clicked, this, [this] { windows::unloadForm(this); });
    windows::trackForm(this);
}

void FormBZ::closeEvent(QCloseEvent* e) {
    // The unloaded mark is set on every close, whether from the exit button or the window's own
    // close.
    setProperty(windows::kUnloadedProperty, true);
    e->accept();
}

}  // namespace core
