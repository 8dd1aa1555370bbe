#include "Beside.h"
#include "low/Shown.h"
#include "low/part/Shown.h"
