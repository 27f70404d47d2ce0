// The measurement window: the depot plan with one button per storehouse,
// selection by extension unit, the run through the hosted serial-protocol
// control ("velk.ZEDA") with its status texts, button colours and progress
// bar, automatic measurement, and the menus and buttons that open the depot's
// configuration, settings and service windows.
//
// Other subsystems switch it through core::MeasureWindowView (reached with
// core::windows::measureWindow(), which loads it hidden when it is not
// loaded): Testcom's caption and Testcom_Click() (the fan windows), Command2
// (disabled by the fan-settings window), Command3_Click(), ComTF, CommandTFJ
// and sysyuanc (the measuring settings; an item whose window is not built in
// stays disabled), the plan buttons' colours and tags. The store step reads
// syssmart's check mark.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/state/measure_window_view.h"
#include "core/windows/destroy_guard.h"
#include "core/windows/image_widgets.h"
#include "core/windows/item_gates.h"
#include "core/windows/window_openers.h"
#include "measure/decode/unit_decoder.h"
#include "measure/plan/plan_buttons.h"
#include "measure/record/round_account.h"

namespace zeda {
class ZedaInterface;
}

namespace measure {

struct UnitFailure;  // how OnComm meets a unit that failed (Formjc_run.cpp)

class Formjc : public QWidget, public core::MeasureWindowView {
    Q_OBJECT
public:
    explicit Formjc(QWidget* parent = nullptr);  // the load steps
    ~Formjc() override;

    // --- Controls ------------------------------------------------------------
    core::windows::PictureBox* Picture1;  // the depot plan
    std::vector<QPushButton*> cang;       // plan buttons; 0 never placed; grows with the depot
    QPushButton *sysyuanc, *Command6, *Command4, *ComTF, *CommandTFJ, *Command3, *Command2, *cmdbc,
        *Testcom, *CommandXC, *exit;
    std::vector<core::windows::ImageButton*> Image1;  // legend pictures 0 to 7
    QLabel* Label2;                                   // automatic runs completed
    core::windows::ImageButton* Label3;               // "停止"
    QStatusBar* StatusBar1;
    QLabel* statusPanel1;  // panel 1: the run's status texts
    QLabel* statusPanel2;
    QProgressBar* Probar;  // 0 to 400
    QMenuBar* menuBar;
    QMenu *Mnucf, *Mnucasz;
    QAction *Mnubd, *Mnufxq, *Menuinit, *menuDoctor, *syskm, *syscf, *sysss, *sysbj, *systf,
        *systqq, *syssmart, *Peizhib, *PeiZhiF, *Mnutc;

    QTimer TimerQuery;    // 1000 ms: a ceQuerying after each unit's event
    QTimer Timersd;       // 500 ms: blink of the unit being read
    QTimer Timerck;       // 15000 ms: automatic mode closes the window
    QTimer TimerProcess;  // progress bar steps

    QObject* ZEDA = nullptr;  // the hosted control; nullptr when it could not be loaded
    zeda::ZedaInterface* zeda() const { return zeda_; }
    QString controlError() const { return controlError_; }

    int ButtonCount = 0;  // placed buttons at the last placement
    int ProgressStep = 0;

    // --- Plan buttons (other windows read and write these) -------------------
    QColor cangBackColor(int i) const;
    void setCangBackColor(int i, const QColor& c) override;
    QString cangTag(int i) const override;
    const PlanButtons& planButtons() const { return plan_; }

    // Enabled state as this window and the others switch it; the item is
    // really enabled only while the window it opens is built in as well.
    void setItemEnabled(QObject* item, bool on);
    bool itemEnabled(QObject* item) const;
    void setRemoteMeasureEnabled(bool on) override;
    void setVentilationEnabled(bool on) override;
    void setMeasureButtonEnabled(bool on) override;
    void setStatusCaption(const QString& text) override;

    // --- Procedures ------------------------------------------------------------
    void Form_Activate();
    void PlaceHouseButtons();
    void Testcom_Click() override;
    void Command2_Click();
    void Command3_Click() override;
    void cmdbc_Click();
    void CommandXC_Click();
    void exit_Click();
    void Label3_Click();
    void cang_Click(int index);
    void Image1_Click(int index);
    void OnComm(int comEven);
    // Unloads the window: the round ends, the timers stop, the window hides at
    // once; it is destroyed only when none of its own frames is still on the
    // stack below a nested loop and no step of a handler's wait is pending.
    void Unload();
    void YcjcSj(const std::vector<std::uint8_t>& bytes, std::uint8_t unit);
    void MarkUnitButtons(const QColor& colour);
    void StartProgress();
    void FillProgress();
    void ResetProgress();

    // The last unit handed to decoding (RecvUnit, DecodedValues, SplitterTable).
    const UnitData& lastUnit() const { return lastUnit_; }
    // A round of the control is under way (DataGather until its end).
    bool roundRunning() const { return roundRunning_; }

signals:
    void roundEnded();  // whatever ended the round: its end, its loss, 清除, the unload

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Moves the trace viewer `w`, not yet shown, beside this window, its menu
    // left free.
    void placeBesideMe(QWidget& w);
    void buildControls();
    void buildMenus();
    void hostControl();
    void loadPlanPicture();
    void paintButton(int i);
    void ensureButtons(int n);
    void openPassword(int target, bool modal);
    void showModal(core::windows::WindowId id);
    void showModeless(core::windows::WindowId id);
    void stopMainTimerzd();
    void blink();
    void progressTick();
    void endRound(bool itsOwnEnd = false);
    void stopRound();
    void waitThen(int seconds, std::function<void()> step);
    int workUnit() const;
    void unloadSelf();

    // Frames of this window that may wait (and so run other events) while
    // still on the stack hold the guard: the start of a run and the handling
    // of OnComm (their message boxes), and a handler's wait until its step
    // has run. Bound by loop level too: below a nested loop begun where the
    // window worked (its load, a start, an event), it is not destroyed.
    core::windows::DestroyGuard guard_{this};
    QMetaObject::Connection onComm_;
    core::windows::ItemGates* gates_;
    PlanButtons plan_;
    zeda::ZedaInterface* zeda_ = nullptr;
    QString controlError_;
    bool roundRunning_ = false;
    UnitData lastUnit_;

    // What the round in hand has done, for its end: what became of each
    // storehouse chosen for it (the units that delivered data or failed,
    // the rows stored), the storehouses not stored with their causes, and a
    // failure of the round as a whole (no unit addressed), with its status
    // and colour. The storehouses not stored are shared with the steps of
    // the round's handlers: whichever comes first (the round's end, the step
    // of a lost round, 清除, the unload) tells them, and empties them.
    struct RoundLog {
        quint64 generation = 0;  // a step acts on the window only in its own round
        std::vector<int> units;  // the units of the run
        RoundAccount account;
        // Units whose wiring breaks its rules, their storehouses noted as not
        // stored when the round began; their data is not decoded.
        std::set<int> refused;
        std::shared_ptr<NotStoredList> notStored = std::make_shared<NotStoredList>();
        QString failureStatus;
        QColor failureColour;
    };
    RoundLog round_;
    quint64 rounds_ = 0;  // rounds taken in hand since the load
    bool inRound(quint64 generation) const { return generation == round_.generation; }
    void stopRunTimers();
    void markUndeliveredUnits();
    bool reportStoreFailures();
    QStringList planHousesOn(int unit) const;
    void noteNotStored(const QStringList& names, const QString& cause);
    void noteBeforeTheRound(const std::vector<ChosenHouse>& chosen);
    void nameUnstored(bool itsOwnEnd);
    void noteRefusedReplies();

    // OnComm's events, by what they do.
    void onUnitFailed(const UnitFailure& f);
    void onPortError();
    void onHostLost();
    void onDataReceived();
    void onRoundFinished();
    void disableUnitButtons();
    void turnSelectedBlue();
};

}  // namespace measure
