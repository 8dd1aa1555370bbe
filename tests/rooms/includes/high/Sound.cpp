#include "Beside.h"
#include "low/Shown.h"
