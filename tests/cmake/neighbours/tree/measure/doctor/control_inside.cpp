#include "zeda/control.h"
