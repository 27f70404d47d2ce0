#include "measure/decode/unit_wiring.h"
