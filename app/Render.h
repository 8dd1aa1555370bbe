#pragma once

#include "CommandLine.h"

// Runs --render without a window: reads the design, builds its curve as the window's
// build command does on a drawing area of the design's size (or the one asked for), and
// writes the drawing in the format its name's extension gives. Reasons for failing go to
// standard error in one line. Returns the exit status: 0 done, 1 a bad design or an
// output that cannot be written.
int RenderDesign(const CommandLine& command);
