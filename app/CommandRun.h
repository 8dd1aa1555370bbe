#pragma once

#include "CommandLine.h"

#include <optional>

// Carries out the commands that need no window (--render, --help, --version) and answers
// misused arguments; nothing when the window is wanted. Returns the exit status.
std::optional<int> RunWithoutWindow(const CommandLine& command);

// Makes the command line's messages speak the --help text's language (HelpLanguage.h):
// Russian for a Russian locale, English for any other.
void SpeakHelpLanguage();
