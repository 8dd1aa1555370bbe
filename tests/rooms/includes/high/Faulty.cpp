#include "../low/Shown.h"
#include "low/Kept.h"
#include "low/other/Shown.h"
#include "low/part/Kept.h"
