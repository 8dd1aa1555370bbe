#include "low/Shown.h"
