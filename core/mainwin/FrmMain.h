// The splash window: maximised, borderless, one picture. Two seconds after it
// shows, its timer runs the start-up road: open the database, check its
// version and show the main window, or end with a message naming the cause.
#pragma once

#include <QTimer>
#include <QWidget>

namespace core {

class FrmMain : public QWidget {
    Q_OBJECT
public:
    explicit FrmMain(QWidget* parent = nullptr);

    QTimer Timer1;

    // The start-up road (the first tick of Timer1). Public so tests need not
    // wait for the timer.
    void Timer1_Timer();

protected:
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

}  // namespace core
