#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A JSON document as a tree whose numbers keep the text they were written as, so that
// they can be read exactly (a parser's double would lose bits). The syntax is read by
// nlohmann-json.
struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    // A number's text, "." as its decimal point whatever the C locale; a string's value.
    std::string text;
    std::vector<JsonValue> items;    // an array's elements, or an object's member values
    std::vector<std::string> names;  // an object's member names, unique, beside their values

    // The member of that name, or nullptr.
    const JsonValue* Member(std::string_view name) const;
};

// The tree of a document, or why there is none: one line in Russian (where the syntax
// breaks, by line and column; or which field repeats, nests too deep or holds a number
// too large for any use).
struct JsonReading {
    std::optional<JsonValue> value;
    std::string problem;
};
// Arrays and objects nest at most `maxDepth` deep.
JsonReading ParseJsonTree(std::string_view text, int maxDepth);
