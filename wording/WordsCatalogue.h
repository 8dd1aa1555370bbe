#pragma once

#include <span>

// One message of a catalogue: its context and Russian source, and its translations, one
// per plural form for a message with a count (null after the last).
struct CatalogueMessage {
    const char* context;
    const char* source;
    const char* forms[7];
};

struct WordsCatalogue {
    const char* language;  // the catalogue's code: "en"
    std::span<const CatalogueMessage> messages;
};

// Every catalogue the program is built with, made from translations/*.ts at build time
// (cmake/TsToCatalogue.cmake): the messages of the contexts the Qt-free rooms use.
std::span<const WordsCatalogue> WordsCatalogues();
