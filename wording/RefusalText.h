#pragma once

#include "building/BuildRefusal.h"

#include <string>

// The sentence that says why the build command built nothing, in UTF-8, as the window's
// box, the drawing's note and --render's message give it; empty for Refusal::None.
std::string RefusalText(Refusal refusal);
