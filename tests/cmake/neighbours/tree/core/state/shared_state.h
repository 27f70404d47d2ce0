#pragma once
#include "platform/clock.h"
#include "common/common.h"
