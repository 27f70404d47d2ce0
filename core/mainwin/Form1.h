// The main window: menus, toolbar, the view area where the storehouse display
// draws, the panels of value labels and view buttons, and the timers. It
// loads once per run (its constructor runs the load steps) and ends the
// program when it unloads.
//
// Menu items and buttons whose window belongs to a part of the program that
// is not built in stay present but disabled: their enabled state is the
// window's own switching AND the window being registered with
// WindowOpeners. Code that switches them uses setItemEnabled().
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/state/main_window_view.h"
#include "core/windows/image_widgets.h"
#include "core/windows/item_gates.h"
#include "core/windows/storehouse_view.h"

namespace core {

class Form1 : public QMainWindow, public core::MainWindowView {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // --- Controls other windows read and write -----------------------------
    QWidget* client;  // the form's client area (twips are counted from it)
    QToolBar* Toolbar1;
    windows::PictureBox* Picture1;   // the view area
    QLabel* Label5;                  // "检测时间:"
    QLabel* Label6;                  // the shown measurement's time
    QLabel* Label12;                 // the depot title
    std::vector<QLabel*> Label8;     // welcome titles (0, 1)
    std::vector<QLabel*> Label15;    // "研制单位:", "使用单位：", developer
    std::vector<QLabel*> Label16;    // animated by the display
    windows::PictureBox* Picture10;  // banner panel
    QLabel* Label10;                 // banner
    windows::PictureBox* Picture9;   // "系统报时"
    QLabel* Label9;
    std::map<int, QLineEdit*> Text1;  // 0 date, 3 time
    windows::PictureBox* Picture2;    // measurement information panel
    windows::PictureBox *Picture3, *Picture4, *Picture5, *Picture6, *Picture7, *Picture8;
    std::map<int, QLabel*> cangq;           // captions of the value labels
    std::vector<QLabel*> cws;               // value labels 0 to 16
    QLabel* cangxx0;                        // "仓号:"
    QLabel* cangsl0;                        // name of the shown storehouse
    std::vector<windows::ImageButton*> tu;  // view buttons 0 to 18
    windows::ImageButton* tu1;              // analysis-display image
    windows::ImageButton* Image1;           // comparison button
    windows::ImageButton* Image2;           // its pressed look
    windows::ImageButton* Label17;          // caption-less hot spot of automatic measurement
    std::vector<QLabel*> wentable;          // hover readout values 0 to 3

    // Menus (names as the station's code knows them).
    QMenu *jcsys, *sys2, *sys3, *sys5, *sys71;
    QAction *sysLW, *sys13, *sys22, *sys23, *sysDianL, *sysGL, *xxhz, *sys33, *sys32, *sys34, *bar3,
        *sys31, *sjdb, *sys51, *sys53, *sys52, *SYSLQGL, *sys72, *bar1, *sys73, *mnujs, *sys6;
    QActionGroup* pointCurveGroup;  // yd, nd, gw
    QMenu* printMenu;               // the "dy" drop-down

    QTimer Timer1;   // blink timer, 500 ms
    QTimer Timerzd;  // automatic measurement, 5000 ms
    QTimer Timer2;   // measuring schedule, 60000 ms
    QTimer Timer3;   // "系统报时" clock
    QTimer Timer4;   // banner

    // Toolbar button by key ("jc", "dy", "bf", ...); nullptr when none.
    QAction* button(const QString& key) const;
    QToolButton* toolButton(const QString& key) const;
    // The print drop-down's item by its index 1 to 4 (3 is the separator).
    QAction* printMenuItem(int index) const;

    // Enabled state as this window and the others switch it; the control is
    // really enabled only while its window is available too.
    void setItemEnabled(QAction* a, bool on);
    bool itemEnabled(QAction* a) const;

    // The comparison button's own enabled state (see setItemEnabled).
    void setImage1Enabled(bool on);
    bool image1Enabled() const { return image1On_; }

    // --- The storehouse display ------------------------------------------
    void setStorehouseView(std::shared_ptr<windows::StorehouseView> view);
    windows::StorehouseView* storehouseView() const override { return view_.get(); }

    // --- Procedures --------------------------------------------------------
    void Form_Load();
    void Form_Activate();
    void ResetViewButtons();
    bool Cayn() const;
    bool viewButtonPressed(int i) const;
    void setViewButtonPressed(int i, bool pressed);

    // Menu and toolbar handlers.
    void sysLW_Click();
    void sys13_Click();
    void sys22_Click();
    void sys23_Click();
    void sysDianL_Click();
    void sysGL_Click();
    void xxhz_Click();
    void sys33_Click();
    void sys32_Click();
    void sys34_Click();
    void sys31_Click();
    void sjdb_Click();
    void sys51_Click();
    void sys53_Click();
    void sys52_Click();
    void SYSLQGL_Click();
    void sys72_Click();
    void sys73_Click();
    void mnujs_Click();
    void sys6_Click();
    void Image1_Click();
    void Label17_DblClick();
    void Timerzd_Timer();
    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar1_ButtonMenuClick(int index);

    // MainWindowView
    void setValueLabel(int index, const QString& text) override;
    void setDepotTitle(const QString& text) override;
    bool timer1On() const override { return Timer1.isActive(); }
    void setTimer1On(bool on) override;
    QString valueLabel(int index) const override;
    QString depotTitle() const override { return Label12->text(); }
    void setHouseLabel(const QString& text) override { cangsl0->setText(text); }
    void showSjdb() override { sjdb->setVisible(true); }
    void checkButton(const QString& key, bool on) override;
    void comparisonEnded() override;
    void setSys2Enabled(bool on) override { setItemEnabled(sys2->menuAction(), on); }
    void setSysDianLEnabled(bool on) override { setItemEnabled(sysDianL, on); }
    void stopTimerzd() override { Timerzd.stop(); }
    int frameTop() const override { return frameGeometry().top(); }
    QWidget* widget() override { return this; }

signals:
    // Form_Activate ran (tests and the display follow it).
    void activated();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildClientArea();
    void refreshAvailability();
    void showCurves(int mode);
    void storehouseReport();
    void cableReport();
    void restore();
    void openMeasurementWindow();
    void Form_Unload();
    void drawChosenMeasurement();

    windows::ItemGates* gates_;
    std::map<QString, QAction*> buttons_;
    std::map<QString, QToolButton*> toolButtons_;
    std::vector<QAction*> printItems_;
    std::shared_ptr<windows::StorehouseView> view_;
    bool unloading_ = false;
    bool image1On_ = false;
};

}  // namespace core
