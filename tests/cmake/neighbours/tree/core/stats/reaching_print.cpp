#include "../../print/engine/page.h"
