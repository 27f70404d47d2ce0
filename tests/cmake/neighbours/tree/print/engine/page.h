#pragma once
#include "core/state/shared_state.h"
