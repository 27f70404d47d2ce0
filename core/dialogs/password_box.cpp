/*
 * Sets up the password box: a style sheet chooses the mask character, the context menu is turned
 * off, and text the user types is replaced by its normalised form.
 */
#include "core/dialogs/password_box.h"

#include "platform/security/password_hash.h"

namespace core {

PasswordBox::PasswordBox(QWidget* parent) : QLineEdit(parent) {
    setEchoMode(QLineEdit::Password);
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    setContextMenuPolicy(Qt::NoContextMenu);
    // textEdited fires only for user edits, not for setText, so the replacement below does not
    // trigger itself again.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString low = platform::security::normalizePassword(t);
        if (low == t) return;
        // setText moves the cursor to the end, so the position before the change is put back.
        int pos = cursorPosition();
        setText(low);
        setCursorPosition(pos);
    });
}

}  // namespace core
