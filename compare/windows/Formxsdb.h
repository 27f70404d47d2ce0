// The difference window "温度比较结果": the two compared times, the colour
// legend and the view area with the difference cells of a flat storehouse,
// the view buttons of the three view families, 打印 and 退出. Its logic is
// in compare/views; the window mirrors the view state onto its widgets.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <vector>

#include "compare/views/diff_view_state.h"
#include "core/windows/image_widgets.h"
#include "display/widgets/ViewArea.h"

namespace compare {

class Formxsdb : public QWidget {
    Q_OBJECT
public:
    explicit Formxsdb(QWidget* parent = nullptr);

    core::windows::PictureBox* Picture1;  // view area
    display::ViewArea* viewArea;          // the cells and lines painted over Picture1
    QLabel* Label6;                       // CompareTime1
    QLabel* Label1;                       // "对比"
    QLabel* Label2;                       // CompareTime2
    QLabel *Label3, *Label4, *Label5;     // legend
    core::windows::PictureBox* Picture2;  // button area
    core::windows::PictureBox *Picture3, *Picture4, *Picture5, *Picture6;
    std::vector<core::windows::ImageButton*> tu;  // 3..6, 8..17; others null
    QPushButton* Command1;                        // 退出
    QPushButton* Command2;                        // 打印

    const DiffViewState& view() const { return view_; }

    void tu_Click(int index);
    void Command1_Click();
    void Command2_Click();

    // The alarm window the load asked for, shown once this window is up; or
    // why its alarm level could not be counted.
    void showPendingAlarm();

protected:
    void closeEvent(QCloseEvent* e) override;  // the window manager's close: 退出

private:
    void Form_Load();
    void mirror();

    void endAlarm();

    DiffViewState view_;
    bool alarmPending_ = false;
    QString alarmProblem_;     // the load's count refused (core::CountAlarmPoints)
    bool alarmShown_ = false;  // it showed the alarm window of the second measurement
};

}  // namespace compare
