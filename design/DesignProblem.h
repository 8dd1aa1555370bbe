#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Why a design file's text or a file cannot be read as a design, as a value: what went
// wrong, in which field, against which limits, what the file had there and where. No
// sentence: the wording room makes one from it in the user's language.
struct DesignProblem {
    enum class Kind {
        None,  // the design was read
        // the file itself
        Folder,
        NotRegular,  // a device or a FIFO
        CannotOpen,  // `error` says why
        CannotRead,  // `error` says why
        TooLarge,    // `found` bytes, `maximum` allowed
        Empty,
        NotText,  // `offset` of the first byte that is not UTF-8
        // its syntax
        NotJson,    // `line`, `column` where the syntax breaks; both 0 when nowhere in particular
        Truncated,  // `line`, `column` where the text ends
        RepeatedField,
        NumberTooLarge,
        TooDeep,
        // its fields
        NotDesignObject,
        NoFormat,      // no "format" naming DesignFormatName
        NewerVersion,  // `found` the file's version, `maximum` the one read
        MissingField,
        NotObject,
        NotArray,
        NotBoolean,
        NotString,
        NotNumber,
        NotInteger,
        OutOfRange,     // `minimum`..`maximum`, `found` the number as written
        TemplateCount,  // `found` templates, `minimum` = `maximum` the count wanted
        VertexCount,    // `found` vertices, `minimum` = `maximum` the count wanted (segments + 1)
        NotPair,
        NotANumber,  // NaN
        Infinite,
        CoordinateOutOfRange,  // `maximum` the largest magnitude
        FirstVertexOff,        // not at the base line's start (50, 50)
        LastVertexOff,         // not at the base line's end (150, 50)
        // the style
        NotColor,         // `found` the text, not "#rrggbb"
        NotBackground,    // `found` the text, neither a colour nor "transparent"
        StopsOutOfOrder,  // a gradient's stop placed before the one ahead of it
        ManyLineColors,   // more than one of the line's colour, a gradient and the templates' colours
        RuleCount,        // `found` segment rules, `minimum` = `maximum` the count wanted (the segments)
        UnknownName,      // a string not among the field's names, `found` as written
    };

    Kind kind = Kind::None;
    std::string field;  // the JSON path, "templates[0].vertices[2][1]"; empty for the whole file
    std::int64_t minimum = 0, maximum = 0;
    std::string found;                 // what the file had: the number as written, or a count
    std::size_t line = 0, column = 0;  // 1-based; columns count characters
    std::size_t offset = 0;            // a byte's offset in the file, from 0
    int error = 0;                     // the system's errno
};
