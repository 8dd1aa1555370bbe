#pragma once

#include "design/DesignProblem.h"

#include <string>

// One line in Russian saying what is wrong with a design file and where, without the
// file's name (callers add it); empty for no problem.
std::string DesignProblemText(const DesignProblem& problem);
