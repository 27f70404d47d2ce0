// The silo display "筒仓显示": one stored measurement of a silo as value
// labels on its plan, one layer at a time or all cables side by side, with
// the information frame, the reading edit and the cable markers; loaded with
// SiloCompare 1 it is the comparison view of DiffTemps. Its logic is
// silo::SiloView; this window mirrors the scene and opens the windows its
// buttons lead to (through the openers, so a button whose window is not
// built stays disabled).
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QWidget>
#include <array>
#include <vector>

#include "core/windows/image_widgets.h"
#include "display/silo/silo_store.h"
#include "display/silo/silo_view.h"

namespace core::windows {
class DragDrop;
class ItemGates;
}  // namespace core::windows

namespace display {

class SiloDrawing;

class TcXs : public QWidget {
    Q_OBJECT
public:
    explicit TcXs(QWidget* parent = nullptr);
    ~TcXs() override;

    silo::SiloView& view() { return view_; }

    SiloDrawing* Picture1;
    QGroupBox* Frame1;
    // Value labels of the information frame; the chooser writes 1 to 10 and
    // 24 (a saved reading edit 8 to 10 again), the analysis window and the
    // silo report read them.
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9,
        *Label10, *Label11, *Label20, *Label21, *Label23, *Label24;
    QLabel *Label37, *Label38, *Label39, *Label40;
    std::array<core::windows::ImageButton*, 9> Image1{};
    QMenu* SetA;
    QAction* SetValue;

    // The chooser's caption of information label `index` (1..10, 24).
    void setInfoLabel(int index, const QString& text);
    QString infoLabel(int index) const;

    // Created on first use: Label50(i), Label48(i), Label49(i).
    QLabel* valueLabel(int i);
    QLabel* heading(int i);
    QLabel* marker(int i);
    // Already created (tests look without creating).
    QLabel* valueLabelIfAny(int i) const;
    QLabel* markerIfAny(int i) const;

    void Form_Activate();
    void Image1_Click(int index);
    void Label50_MouseDown(int index, Qt::MouseButton button);
    void Label11_DblClick();
    void SetValue_Click();
    // Mirrors the scene onto the widgets.
    void sync();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // The close box unloads the window (its labels are then gone for readers).
    void closeEvent(QCloseEvent* e) override;

private:
    QLabel* infoPair(const QString& caption, int row);
    void markerDropped(QWidget* source, QPoint px);
    void refreshGates();
    void unloadSelf();
    void printSilo();
    // Runs a step that reads or writes the database; a failure is told, led
    // by what a write did not do.
    template <class F>
    void guarded(F&& f, const QString& notDone = {});

    silo::SiloStore store_;
    silo::SiloView view_;
    core::windows::ItemGates* gates_;
    core::windows::DragDrop* drag_;
    std::vector<QLabel*> Label50, Label48, Label49;
    std::vector<std::uint64_t> labelZ_, markerZ_;
    bool alarmShown_ = false;
    bool alarmTold_ = false;  // a refused alarm count told, once per shown measurement
};

}  // namespace display
