// The extension-unit initialisation window "分机初始化": builds the chosen
// unit's sensor-address table from the database, shows it, and on "初始化"
// writes it into the unit through the hosted control's Init, following the
// control's events in its status bar. A second press while it runs aborts.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

namespace zeda {
class ZedaInterface;
}

namespace measure {

// Values of the window that outlive its loading (kept by its accessor).
struct InitVariables {
    bool InitBusy = false;   // an initialisation is under way; only then are events taken
    bool InitEnded = false;  // an ending event came during the current initialisation
};

class FormInit : public QWidget {
    Q_OBJECT
public:
    explicit FormInit(InitVariables& vars, QWidget* parent = nullptr);  // the load steps
    ~FormInit() override;

    QComboBox* cbFenji;
    QPlainTextEdit* tbContent;
    QPushButton* cbInit;
    QStatusBar* StatusBar;
    QLabel* statusPanel1;
    QObject* ZEDA = nullptr;  // the hosted control; nullptr when it could not be loaded
    zeda::ZedaInterface* zeda() const { return zeda_; }

    void cbFenji_Click();  // a unit chosen from the list
    void cbInit_Click();
    void OnComm(int ComEven);

    const InitVariables& vars() const { return vars_; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void ResetInitWindow();
    void StartInitialisation(std::int16_t unit, const QString& table);
    void SetInitBusy(bool busy);
    void ShowInitStatus(const QString& text);
    void endInitialisation(const QString& text);
    void refuse(const QString& message);

    InitVariables& vars_;
    zeda::ZedaInterface* zeda_ = nullptr;
    QString controlError_;
    quint64 generation_ = 0;  // counts the starts, so a late return knows its own
};

}  // namespace measure
