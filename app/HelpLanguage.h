#pragma once

// The language of the --help text: the user's, as the C library's message locale names
// it, Russian for a Russian locale and English for any other.
enum class HelpLanguage { Russian, English };

// From the variables' values, null for an unset one: the first set and non-empty of
// LC_ALL, LC_MESSAGES and LANG decides, as it does for the C library's messages.
HelpLanguage HelpLanguageOf(const char* lcAll, const char* lcMessages, const char* lang);
// From this process's environment.
HelpLanguage UserHelpLanguage();
