#include "settings/windows/Form2.h"

#include <QWidget>
#include <QtWidgets/QLabel>
#include <vector>

#include "Form2.h"
#include "../alarms/alarm_walk.h"
#include "common/common.h"
#include "core/windows/window_openers.h"
#include "platform/clock.h"
#include "print/engine/page.h"
#include "zeda/zeda_interface.h"
