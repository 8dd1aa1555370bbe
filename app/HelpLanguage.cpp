/*
 * Picks the help language from the locale variables, with the choice kept apart from reading the
 * environment.
 */
#include "HelpLanguage.h"

#include <cstdlib>
#include <string_view>

HelpLanguage HelpLanguageOf(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value == nullptr || *value == '\0') continue;
        // "ru", "ru_RU.UTF-8", "ru_UA@..." and the like; "C", "POSIX" and the rest are English.
        const std::string_view name(value);
        // The size test comes first, so name[2] is read only when it exists; "run" is not Russian.
        const bool russian =
            name.starts_with("ru") && (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@');
        return russian ? HelpLanguage::Russian : HelpLanguage::English;
    }
    return HelpLanguage::English;
}

HelpLanguage UserHelpLanguage() {
    return HelpLanguageOf(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}
