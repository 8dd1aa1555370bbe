/*
 * Keeps one language for the whole program and gives texts in it. SetWordsLanguage cuts a code to
 * its base and stores it; Translated then finds that language's catalogue, the message by context
 * and source and, for a count, the form PluralForm names, or falls back to the source. Filled is a
 * separate step that puts arguments into the text found.
 */
#include "Words.h"

#include "WordsCatalogue.h"

#include <cstring>

namespace {

// Made at the first call, so it is ready even for code running before main.
std::string& Language() {
    static std::string language = "ru";
    return language;
}

// Cuts at the first separator: "de_AT.UTF-8" becomes "de"; a code without one stays whole.
std::string_view Base(std::string_view code) { return code.substr(0, code.find_first_of("_-@.")); }

const WordsCatalogue* CatalogueOf(std::string_view code) {
    for (const WordsCatalogue& catalogue : WordsCatalogues())
        if (catalogue.language == Base(code)) return &catalogue;
    return nullptr;
}

const CatalogueMessage* Find(const WordsCatalogue& catalogue, const char* context, const char* source) {
    for (const CatalogueMessage& message : catalogue.messages)
        if (std::strcmp(message.context, context) == 0 && std::strcmp(message.source, source) == 0) return &message;
    return nullptr;
}

std::string WithCount(std::string text, std::int64_t n) {
    for (std::size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at))
        text.replace(at, 2, std::to_string(n));
    return text;
}

}  // namespace

void SetWordsLanguage(std::string_view code) {
    const std::string_view base = Base(code);
    // An unknown code stores "en" even if no English catalogue exists; Translated then gives the
    // Russian source.
    Language() = base == "ru" || CatalogueOf(base) != nullptr ? std::string(base) : std::string("en");
}

const std::string& WordsLanguage() { return Language(); }

bool HasWordsCatalogue(std::string_view code) { return Base(code) == "ru" || CatalogueOf(code) != nullptr; }

std::string Translated(const char* context, const char* source, const char* /*disambiguation*/, std::int64_t n) {
    const WordsCatalogue* catalogue = CatalogueOf(Language());
    const CatalogueMessage* message = catalogue != nullptr ? Find(*catalogue, context, source) : nullptr;
    // An empty first form counts as untranslated. Past this check forms[0] has text, so the step
    // down through missing forms below can end there.
    if (message == nullptr || message->forms[0] == nullptr || *message->forms[0] == '\0')
        return n < 0 ? std::string(source) : WithCount(source, n);
    if (n < 0) return message->forms[0];
    int form = PluralForm(Language(), static_cast<std::uint64_t>(n));
    while (form > 0 && message->forms[form] == nullptr) --form;
    return WithCount(message->forms[form], n);
}

std::string Filled(std::string_view text, std::initializer_list<std::string_view> arguments) {
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character below '0' wraps to a huge number and a % at the very end gives 0: both fail
        // the range test, and the % is copied as it stands.
        const std::size_t number = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '0') : 0;
        if (text[i] == '%' && number >= 1 && number <= arguments.size() && number <= 9) {
            filled += *(arguments.begin() + (number - 1));
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

int PluralForm(std::string_view code, std::uint64_t n) {
    const std::string_view base = Base(code);
    const std::uint64_t last = n % 10, lastTwo = n % 100;
    const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
    if (base == "ru" || base == "uk" || base == "be" || base == "sr" || base == "hr" || base == "bs")
        return last == 1 && lastTwo != 11 ? 0 : few ? 1 : 2;
    if (base == "pl") return n == 1 ? 0 : few ? 1 : 2;
    // The number itself must be 2 to 4 here: 22 gives 2, where Polish gives 1.
    if (base == "cs" || base == "sk") return n == 1 ? 0 : n >= 2 && n <= 4 ? 1 : 2;
    if (base == "fr") return n < 2 ? 0 : 1;
    if (base == "ja" || base == "zh" || base == "ko" || base == "vi" || base == "th" || base == "id") return 0;
    return n == 1 ? 0 : 1;  // English and most of Europe's languages
}
