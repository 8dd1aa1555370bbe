#include "../low/Shown.h"
#include "low/Kept.h"
