// What the other subsystems switch on the measurement window: the remote and
// ventilation buttons (the measuring settings), the measure button, the
// status caption Testcom, the plan buttons' colours, and the two commands
// the fan windows press. The measurement window implements it; the others
// reach it through core::windows::measureWindow().
#pragma once

#include <QColor>
#include <QString>

namespace core {

class MeasureWindowView {
public:
    virtual ~MeasureWindowView() = default;

    // sysyuanc; ComTF and CommandTFJ together. An item whose window is not
    // built in stays disabled.
    virtual void setRemoteMeasureEnabled(bool on) = 0;
    virtual void setVentilationEnabled(bool on) = 0;
    virtual void setMeasureButtonEnabled(bool on) = 0;       // Command2
    virtual void setStatusCaption(const QString& text) = 0;  // Testcom's caption

    // Plan button i (1 to the number of storehouses): its tag and colour.
    virtual QString cangTag(int i) const = 0;
    virtual void setCangBackColor(int i, const QColor& c) = 0;

    virtual void Command3_Click() = 0;  // ends a round, clears the selection
    virtual void Testcom_Click() = 0;   // start (or stop) the run
};

}  // namespace core
