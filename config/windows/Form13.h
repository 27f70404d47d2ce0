// Form13, "分线器设置": the serials of one splitter of a storehouse — its
// digital repeater and up to 33 measuring points — kept in table Point, and
// their exchange with the splitter's address file. The file buttons show
// only while the trace viewer is on the screen.
#pragma once

#include <QDialog>
#include <array>

#include "config/splitters/serial_numbers.h"
#include "core/state/shared_state.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace config {

class Form13 : public QDialog {
    Q_OBJECT
public:
    explicit Form13(QWidget* parent = nullptr);
    explicit Form13(core::SharedState& s, QWidget* parent = nullptr);

    // Opens the serials of storehouse `house`, splitter `splitter`.
    void Display(int house, int splitter);

    QGroupBox *Frame1, *Frame2, *FrameFile;
    QLineEdit* TextFXQ;
    std::array<QLineEdit*, splitters::kPointSlots> TextWZ{};
    QLabel* lbFile;
    QPushButton *cmdRead, *cmdOpen, *cmdClear, *cmdSave, *CommBC, *CommEXIT;

    QString addressFilePath() const { return filePath_; }

    void CommBC_Click();
    void CommEXIT_Click();
    void cmdRead_Click();
    void cmdOpen_Click();
    void cmdClear_Click();
    void cmdSave_Click();

private:
    splitters::SerialSet boxes() const;
    void setBoxes(const splitters::SerialSet& set);
    bool pathUsable();

    core::SharedState& s_;
    int house_ = 0, splitter_ = 0;
    QString filePath_, pathRefusal_;
};

}  // namespace config
