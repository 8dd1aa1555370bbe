#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The program's words in the user's language, without Qt. The texts in the code are the
// Russian ones; each language's catalogue (translations/tarvelina_<code>.ts, edited in Qt
// Linguist and built into the program) gives them in that language, the same catalogue
// the window's texts come from. Russian needs its catalogue only for plural forms.

// The language the words are given in, by its code ("ru", "en", "de"); one without a
// catalogue falls back to English. Russian until set. Set once at start, before any
// thread asks for words.
void SetWordsLanguage(std::string_view code);
const std::string& WordsLanguage();
// Whether the program has a catalogue for the language, Russian included.
bool HasWordsCatalogue(std::string_view code);

// `source` in the language set: its translation in `context`, or `source` itself where
// the catalogue has none. With `n` at 0 or more, the form of the language's plural for n,
// with "%n" made n. lupdate reads these calls as it reads Qt's translate().
std::string Translated(const char* context, const char* source, const char* disambiguation = nullptr,
                       std::int64_t n = -1);

// Marks a text kept in a table for the catalogues, to be looked up by Translated() where
// it is said; lupdate reads it as Qt's QT_TRANSLATE_NOOP.
#define WORDS_NOOP(context, text) text

// The text with %1 to %9 made the arguments, in one pass: an argument's own "%2" stays.
std::string Filled(std::string_view text, std::initializer_list<std::string_view> arguments);

// Which of a language's plural forms, in Qt Linguist's order, goes with n.
int PluralForm(std::string_view code, std::uint64_t n);
