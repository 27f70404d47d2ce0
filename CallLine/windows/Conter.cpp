/*
 * Hosts the LineEngine in a fixed-size widget. The constructor wires the engine's callbacks to the
 * LineOk, LineErr and PropertyChanged signals and to a modal number prompt. The widget paints a
 * cached 32 × 32 picture and passes the property bag to the shared property functions without
 * notification.
 */
#include "CallLine/windows/Conter.h"

#include <QImage>
#include <QPainter>
#include <QResizeEvent>

#include "CallLine/windows/Form1.h"
#include "platform/twips.h"

namespace tarvisol {

namespace {

// The control's own 32 × 32 picture: a telephone handset over two line waves.
const QImage& facePicture() {
    // Drawn once, on first use, and then shared by every instance through the function-local
    // static.
    static const QImage picture = [] {
        QImage img(32, 32, QImage::Format_RGB32);
        img.fill(QColor(192, 192, 192));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 0, 128), 2));
        p.drawArc(QRect(6, 2, 20, 14), 30 * 16, 120 * 16);
        p.drawArc(QRect(10, 5, 12, 8), 30 * 16, 120 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0));
        p.drawRoundedRect(QRect(5, 14, 22, 6), 3, 3);
        p.drawRect(QRect(8, 18, 4, 6));
        p.drawRect(QRect(20, 18, 4, 6));
        p.setBrush(QColor(160, 0, 0));
        p.drawRect(QRect(4, 24, 24, 5));
        return img;
    }();
    return picture;
}

}  // namespace

QSize Conter::boxPixels() {
    return {platform::twipsToPx(kWidthTwips), platform::twipsToPx(kHeightTwips)};
}

Conter::Conter(QWidget* parent) : QWidget(parent), engine_(this) {
    setFixedSize(boxPixels());
    engine_.raiseLineOk = [this] { emit LineOk(); };
    engine_.raiseLineErr = [this] { emit LineErr(); };
    engine_.propertyChanged = [this](const char* name) {
        emit PropertyChanged(QString::fromLatin1(name));
    };
    engine_.showPrompt = [this] { promptForNumber(); };
}

void Conter::promptForNumber() {
    // When the control is itself the top-level window, the dialog gets no parent. exec() blocks
    // until the prompt closes.
    Form1 prompt(window() != this ? window() : nullptr);
    prompt.exec();
}

void Conter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, facePicture());
}

void Conter::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Any other size is undone at once. The resize back to boxPixels raises a resizeEvent whose
    // size already matches, so it stops there.
    if (e->size() != boxPixels()) resize(boxPixels());
}

QVariantMap Conter::saveProperties() const {
    return tarvisol::saveProperties(engine_.props());
}

void Conter::loadProperties(const QVariantMap& bag) {
    // Loading replaces both properties without emitting PropertyChanged.
    engine_.props() = tarvisol::loadProperties(bag);  // stored directly, no notification
}

QMetaObject::Connection Conter::connectLineOk(QObject* context, std::function<void()> handler) {
    // A direct connection runs the handler inside the emit, in the emitting thread; context only
    // ends the connection when it is destroyed.
    return connect(this, &Conter::LineOk, context, std::move(handler), Qt::DirectConnection);
}

QMetaObject::Connection Conter::connectLineErr(QObject* context, std::function<void()> handler) {
    return connect(this, &Conter::LineErr, context, std::move(handler), Qt::DirectConnection);
}

}  // namespace tarvisol
