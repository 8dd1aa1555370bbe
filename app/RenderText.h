#pragma once

#include "building/OutputCheck.h"

#include <string>

// The command line's words for why --render puts nothing out, in UTF-8.

// The sentence for the problem; empty for none.
std::string OutputProblemText(const OutputProblem& problem);
// Whether the sentence is about the design file (no template, its segments, its rules),
// rather than about the picture asked for (its style in that format or mode).
bool AboutDesign(const OutputProblem& problem);
