#include "../../measure/windows/Formjc.h"
