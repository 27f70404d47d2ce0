#include "tools/demo/demo_depot.h"
