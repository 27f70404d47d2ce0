// The measurement chooser "选择库和日期": the depot plan with one button per
// storehouse, the year-month and time lists of the selected one, OK and
// Cancel, and the two caption-less hot spots that switch the masking of
// implausible readings. Loaded afresh at every showing; OK and Cancel unload
// it. Its logic is ChooserModel; this window only mirrors it.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <vector>

#include "core/windows/image_widgets.h"
#include "display/chooser/chooser_model.h"

namespace display {

// Where a silo's captions go (the silo display shows them); until one is
// installed a silo's OK does everything but the show.
using SiloShow = std::function<void(const MeasurementCaptions&)>;
void setSiloShow(SiloShow show);

class kuxz : public QDialog {
    Q_OBJECT
public:
    explicit kuxz(QWidget* parent = nullptr);

    core::windows::PictureBox* Picture1;
    std::vector<QPushButton*> ch;
    QComboBox* Combo1;
    QComboBox* Combo2;
    core::windows::ImageButton* Image1;  // OK
    core::windows::ImageButton* Image2;  // Cancel
    QLabel* Labelpbt;
    QLabel* Labelpbf;

    ChooserModel& model() { return model_; }

    void ch_Click(int index);
    void Combo1_Click();
    void Image1_Click();
    void Image2_Click();
    void Labelpbt_Click();
    void Labelpbf_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Form_Load();
    void showButtons();
    void showLists();
    void unloadSelf();

    ChooserModel model_;
};

}  // namespace display
