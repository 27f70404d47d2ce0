// The protocol trace viewer "检测报告": shows Cwsj.Lis of the station folder
// and follows it once a second while the control appends. Loading it clears
// the file, which is how a keeper switches the control's trace on; "清空"
// clears it again. Its close button unloads it; the file stays.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "measure/tracing/trace_follower.h"

namespace measure {

class FormDebug : public QWidget {
    Q_OBJECT
public:
    explicit FormDebug(QWidget* parent = nullptr);  // the load steps

    QPlainTextEdit* rtText;
    QPushButton* cmdFlush;  // "清空"
    QTimer Timer;           // reloads once a second, shown or hidden

    // The timer's work; public so that a caller can bring the view up to date.
    void ReloadTrace();
    void cmdFlush_Click();

    const tracing::TraceFollower& follower() const { return follower_; }
    // Why the file could not be created or cut at the last clear ("" when it was).
    QString lastError() const { return lastError_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    tracing::TraceFollower follower_;
    QString lastError_;
    // Distances kept from the bottom-right corner, in twips, taken at load.
    int buttonRight_ = 0, buttonBottom_ = 0, textRight_ = 0, textBottom_ = 0;
};

}  // namespace measure
