#include <measure/decode/../decode/unit_wiring.h>
