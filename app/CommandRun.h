#pragma once

#include "CommandLine.h"

#include <optional>

// Carries out the commands that need no window (--render, --help, --version) and answers
// misused arguments; nothing when the window is wanted. Returns the exit status.
std::optional<int> RunWithoutWindow(const CommandLine& command);
