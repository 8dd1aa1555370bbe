#pragma once

#include "design/RecoveryText.h"

#include <string>

// One line in Russian saying why a recovery file cannot be offered; empty for no problem.
std::string RecoveryProblemText(const RecoveryProblem& problem);
