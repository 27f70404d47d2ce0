// The colour-legend window "帮助": what a plan-button colour means and three
// likely causes; the measurement window writes the four labels.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace core {

class FormBZ : public QWidget {
    Q_OBJECT
public:
    explicit FormBZ(QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QLabel* Label1;  // what the colour means
    QLabel* Label2;  // three likely causes
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* CommandTC;

protected:
    void closeEvent(QCloseEvent* e) override;
};

}  // namespace core
