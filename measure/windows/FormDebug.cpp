/*
 * Builds the trace viewer, clears the trace file once at load, then lets a timer poll the follower
 * and append whatever whole lines have arrived. The follower owns the read position and the file's
 * identity; this window only empties its text on a restart and appends. Resizing keeps the button
 * and the text area anchored to the bottom-right corner by distances taken from the designed size.
 */
#include "measure/windows/FormDebug.h"

#include <QCloseEvent>
#include <QFont>
#include <QScrollBar>
#include <algorithm>

#include "core/windows/twips_builders.h"
#include "core/windows/window_decorations.h"
#include "core/windows/window_slot.h"
#include "platform/clock.h"
#include "platform/station_folder.h"
#include "platform/twips.h"

namespace measure {

namespace twips = core::windows::twips;

namespace {
constexpr int kWidth = 6915, kHeight = 7230;  // twips, as designed
constexpr int kTextLeft = 0, kTextTop = 120, kTextWidth = 6855, kTextHeight = 6135;
constexpr int kButtonLeft = 5565, kButtonTop = 6480, kButtonWidth = 1095, kButtonHeight = 495;
}  // namespace

FormDebug::FormDebug(QWidget* parent)
    : QWidget(parent, Qt::Window), follower_(tracing::tracePath(platform::stationFolder())) {
    setWindowTitle(QStringLiteral("检测报告"));
    twips::resize(this, kWidth, kHeight);
    core::windows::setDecorations(this, {true, false, false, true});

    rtText = new QPlainTextEdit(this);
    rtText->setObjectName(QStringLiteral("rtText"));
    // Replaced at every reload, so the keeper only reads it.
    rtText->setReadOnly(true);
    rtText->setLineWrapMode(QPlainTextEdit::NoWrap);
    twips::place(rtText, kTextLeft, kTextTop, kTextWidth, kTextHeight);

    cmdFlush = new QPushButton(QStringLiteral("清空"), this);
    cmdFlush->setObjectName(QStringLiteral("cmdFlush"));
    cmdFlush->setGeometry(
        platform::twipsRect(kButtonLeft, kButtonTop, kButtonWidth, kButtonHeight));
    connect(cmdFlush, &QPushButton::clicked, this, [this] { cmdFlush_Click(); });

    // With the designed size these are 6915 - 5565 = 1350 and 7230 - 6480 = 750 for the button,
    // and 6915 - 6855 = 60 and 7230 - 6135 = 1095 for the text area.
    buttonRight_ = kWidth - kButtonLeft;
    buttonBottom_ = kHeight - kButtonTop;
    textRight_ = kWidth - kTextWidth;
    textBottom_ = kHeight - kTextHeight;
    // Never smaller than the margins, so the text area keeps a size.
    setMinimumSize(platform::twipsToPx(buttonRight_ + 300), platform::twipsToPx(textBottom_ + 600));

    // Runs before the timer starts, so the first poll already follows the freshly cleared file.
    cmdFlush_Click();

    // The interval never drops below 20 ms, whatever scaledMs returns.
    Timer.setInterval(int(std::max<qint64>(20, platform::scaledMs(1.0))));
    connect(&Timer, &QTimer::timeout, this, [this] { ReloadTrace(); });
    Timer.start();
}

void FormDebug::cmdFlush_Click() {
    rtText->clear();
    // A folder that cannot be written still gets its window; the text area
    // stays empty and the control traces nothing until the file exists.
    lastError_.clear();
    // lastError_ is emptied first because clear writes it only on failure.
    follower_.clear(&lastError_);
}

void FormDebug::ReloadTrace() {
    const tracing::TraceFollower::Update u = follower_.poll();
    if (u.restart) rtText->clear();
    if (u.text.isEmpty()) return;
    QScrollBar* bar = rtText->verticalScrollBar();
    // Taken before inserting: the view follows new text only when it was already at the bottom;
    // otherwise the reader's scroll position is kept.
    const bool atEnd = bar->value() == bar->maximum();
    QTextCursor c(rtText->document());
    c.movePosition(QTextCursor::End);
    c.insertText(u.text);
    if (atEnd) bar->setValue(bar->maximum());
}

void FormDebug::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int w = platform::pxToTwips(width()), h = platform::pxToTwips(height());
    // At a width of 8000 twips the button's left edge is 8000 - 1350 = 6650; the max with 0 and 15
    // keeps positions and sizes non-negative in a window smaller than the margins.
    cmdFlush->move(platform::twipsToPx(std::max(0, w - buttonRight_)),
                   platform::twipsToPx(std::max(0, h - buttonBottom_)));
    twips::place(rtText, kTextLeft, kTextTop, std::max(15, w - textRight_),
                 std::max(15, h - textBottom_));
}

void FormDebug::closeEvent(QCloseEvent* e) {
    Timer.stop();
    core::windows::unloadForm(this);
    e->accept();
}

}  // namespace measure
