#pragma once

#include "DesignProblem.h"

#include <cstddef>
#include <optional>
#include <span>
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
    std::vector<JsonValue> items;    // an array's kept elements, or an object's kept member values
    std::vector<std::string> names;  // an object's kept member names, unique, beside their values
    std::size_t length = 0;          // an array's elements, kept or not

    // The kept member of that name, or nullptr.
    const JsonValue* Member(std::string_view name) const;
};

// Which parts of a document the tree keeps. The rest is still read for its syntax, depth
// and repeated names, but passed over, so that what nobody reads costs no memory.
struct JsonShape;
struct JsonMember {
    std::string_view name;
    const JsonShape* shape;
};
struct JsonShape {
    std::span<const JsonMember> members;  // an object's members kept, by name
    const JsonShape* items = nullptr;     // an array's elements kept: their shape,
    std::size_t keptItems = 0;            // and how many of the first (the rest are counted)
};

// The tree of a document, or why there is none: where the syntax breaks or the text ends,
// by line and column; or which field repeats, nests too deep or holds a number too large
// for any use.
struct JsonReading {
    std::optional<JsonValue> value;
    DesignProblem problem;
};
// Arrays and objects nest at most `maxDepth` deep; the root is kept in `shape`.
JsonReading ParseJsonTree(std::string_view text, int maxDepth, const JsonShape& shape);
