// The control "Tarvisol.Conter" as a host places it: a small widget that
// shows its picture, keeps its fixed box, and carries the properties, methods
// and events of ConterInterface. All line work is the engine's (line_engine.h).
#pragma once

#include <QSize>
#include <QWidget>

#include "CallLine/conter_interface.h"
#include "CallLine/line_engine.h"

namespace tarvisol {

class Conter : public QWidget, public ConterInterface {
    Q_OBJECT
    Q_INTERFACES(tarvisol::ConterInterface)
    Q_PROPERTY(QString TelpheName READ TelpheName WRITE setTelpheName)
    Q_PROPERTY(QString LineName READ LineName WRITE setLineName)

public:
    explicit Conter(QWidget* parent = nullptr);

    // The box the control keeps, whatever size the host gives it.
    static constexpr int kWidthTwips = 525;
    static constexpr int kHeightTwips = 510;
    static QSize boxPixels();

    Q_INVOKABLE QVariant CallLin() override { return engine_.CallLin(); }
    QString TelpheName() const override { return engine_.props().TelpheName; }
    void setTelpheName(const QString& v) override { engine_.setTelpheName(v); }
    Q_INVOKABLE QVariant WaitLine() override { return engine_.WaitLine(); }
    QString LineName() const override { return engine_.props().LineName; }
    void setLineName(const QString& v) override { engine_.setLineName(v); }
    Q_INVOKABLE QVariant ClosLJ() override { return engine_.ClosLJ(); }

    Q_INVOKABLE QString lastLineError() const override { return engine_.lastError(); }
    Q_INVOKABLE void abortLink() override { engine_.socket().abort(); }

    QVariantMap saveProperties() const override;
    void loadProperties(const QVariantMap& bag) override;

    QMetaObject::Connection connectLineOk(QObject* context, std::function<void()> handler) override;
    QMetaObject::Connection connectLineErr(QObject* context,
                                           std::function<void()> handler) override;

    LineEngine& engine() { return engine_; }

signals:
    void LineErr();
    void LineOk();
    // A put of TelpheName or LineName.
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void promptForNumber();

    LineEngine engine_;
};

}  // namespace tarvisol
