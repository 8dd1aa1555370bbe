#pragma once

#include "BuildRefusal.h"

// The sentence that says why the build command built nothing, in UTF-8, as the window's
// box, the drawing's note and --render's message give it; empty for Refusal::None.
const char* RefusalText(Refusal refusal);
