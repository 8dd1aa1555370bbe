/*
 * Carries out a parsed command, printing help and version to stdout and misuse to stderr, and
 * hands back the exit status. SpeakHelpLanguage has to run before ParseCommandLine, which already
 * words its problem in the current language.
 */
#include "CommandRun.h"

#include "HelpLanguage.h"
#include "Render.h"
#include "wording/Words.h"

#include <cstdio>

std::optional<int> RunWithoutWindow(const CommandLine& command) {
    switch (command.action) {
    case CommandLine::Action::Window:
        return std::nullopt;
    case CommandLine::Action::Render:
        return RenderDesign(command);
    case CommandLine::Action::Help:
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Misuse:
        std::fprintf(
            stderr, "%s\n",
            Filled(Translated("CommandLine", "tarvelina: %1 (справка: tarvelina --help)"), {command.problem}).c_str());
        return 2;
    }
    // Reached only by an action outside the enumerators, and answered like a misuse.
    return 2;
}

void SpeakHelpLanguage() { SetWordsLanguage(UserHelpLanguage() == HelpLanguage::Russian ? "ru" : "en"); }
