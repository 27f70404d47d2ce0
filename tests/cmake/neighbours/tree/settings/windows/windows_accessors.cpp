#include "measure/measure_windows.h"
