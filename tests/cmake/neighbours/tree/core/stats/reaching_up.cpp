#include "display/silo/silo_hooks.h"
