// Our own pictures of the fan status window: the power indicator, the
// stopped and running indicators, and the stop and run buttons.
#pragma once

#include <QPixmap>

namespace ventilation::pictures {

QPixmap powerIndicator();    // imgOpen: a lit yellow lamp
QPixmap stoppedIndicator();  // imgStop: a red lamp
QPixmap runningIndicator();  // imgrun: a green lamp
QPixmap stopButton();        // ImageStop: a red button "停"
QPixmap runButton();         // ImageRun: a green button "启"

}  // namespace ventilation::pictures
