#pragma once

#include "design/KeepingProblem.h"
#include "design/RecoveryText.h"

#include <string>

// One line in Russian saying why a recovery file cannot be offered; empty for no problem.
std::string RecoveryProblemText(const RecoveryProblem& problem);

// Why unsaved work is not kept, in one line without the folder's name (callers add it);
// empty for no problem.
std::string KeepingProblemText(const KeepingProblem& problem);
