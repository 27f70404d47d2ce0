#include "config/windows/Form3.h"
