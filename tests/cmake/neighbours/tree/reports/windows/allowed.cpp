#include "config/records/house_rows.h"
#include <config/widgets/serial_box.h>
#include "print/engine/page.h"
