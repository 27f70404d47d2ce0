// A password box as the password windows use it: one "*" per character,
// capitals taken as small letters while typed, nothing else shown.
#pragma once

#include <QLineEdit>

namespace core {

class PasswordBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PasswordBox(QWidget* parent = nullptr);
};

}  // namespace core
