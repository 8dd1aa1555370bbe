/*
 * Turns a Design into JSON text and back, and reads such text from a file. Reading passes through
 * stages that can each refuse: the file's type and size, the bytes as UTF-8, the JSON syntax, then
 * the fields one by one. The field readers throw a Problem at the first fault, with the path of
 * the field, and ReadDesignText turns it into a DesignReading. The shape tables tell the parser
 * which fields to keep, so a new field needs an entry there as well as code in the writer and the
 * reader.
 */
#include "DesignFile.h"

#include "JsonTree.h"
#include "numbers/ExactDecimal.h"
#include "style/ColorText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr int kMaxNesting = 8;  // the format nests four deep
constexpr std::int32_t kStartX = 50, kEndX = 150, kEndsY = 50;

// What the reader keeps of a file: the fields of the format. Fields it does not know, and
// elements past any list's longest, are only checked and counted.
constexpr JsonShape kValue{};
// A third number in a vertex is not kept but still counts in `length`, so the readers test
// `length` first and index `items` only after that.
constexpr JsonShape kVertex{{}, &kValue, 2};
constexpr JsonShape kVertices{{}, &kVertex, TemplateDesign::MaxSegments + 1};
constexpr JsonMember kRuleFields[] = {{"by", &kValue}, {"mirror", &kValue}, {"reverse", &kValue}};
constexpr JsonShape kRule{kRuleFields};
constexpr JsonShape kRules{{}, &kRule, TemplateDesign::MaxSegments};
constexpr JsonMember kTemplateFields[] = {
    {"on", &kValue}, {"segments", &kValue}, {"vertices", &kVertices}, {"rules", &kRules}};
constexpr JsonShape kTemplate{kTemplateFields};
constexpr JsonShape kTemplates{{}, &kTemplate, 2};
constexpr JsonMember kDrawingFields[] = {{"width", &kValue}, {"height", &kValue}};
constexpr JsonShape kDrawing{kDrawingFields};
constexpr JsonShape kStop{{}, &kValue, 2};
constexpr JsonShape kStops{{}, &kStop, Style::MaxStops};
constexpr JsonShape kTemplateColors{{}, &kValue, 2};
constexpr JsonMember kStyleFields[] = {
    {"color", &kValue},      {"gradient", &kStops}, {"templateColors", &kTemplateColors},
    {"background", &kValue}, {"width", &kValue},    {"smooth", &kValue}};
constexpr JsonShape kStyle{kStyleFields};
constexpr JsonMember kBaseFields[] = {{"sides", &kValue}, {"turn", &kValue}};
constexpr JsonShape kBase{kBaseFields};
constexpr JsonMember kDesignFields[] = {{"format", &kValue},    {"version", &kValue}, {"steps", &kValue},
                                        {"drawing", &kDrawing}, {"base", &kBase},     {"templates", &kTemplates},
                                        {"style", &kStyle}};

// The names of what replaces a segment, by rule::Replacement, and of a polygon's turns.
constexpr const char* kReplacedBy[] = {"mode", "template 1", "template 2", "kept", "hidden"};
constexpr const char* kOutwards = "outwards";
constexpr const char* kInwards = "inwards";
constexpr JsonShape kDesign{kDesignFields};

// ---- writing

// A coordinate as the file has it. Negative zero gets a fraction: the parser reads
// "-0" as the integer 0 and would lose its sign.
std::string CoordinateText(Extended value) {
    std::string text = ExactDecimalText(BitsOf(value));
    if (text == "-0") return "-0.0";
    // Coordinate refuses any quoted value, so a design holding a NaN or an infinity can be written
    // but does not read back.
    if (!IsFinite(value)) return '"' + text + '"';  // no number in JSON; the reader names it
    return text;
}

// Ends without a line break, so that DesignText can put the comma between the two templates. The
// rules are left out when each is rule::ByMode, and a template read without them keeps its default
// ones.
std::string TemplateText(const TemplateDesign& shape) {
    std::string text = "    {\n";
    text += std::string("      \"on\": ") + (shape.on ? "true" : "false") + ",\n";
    text += "      \"segments\": " + std::to_string(shape.segments) + ",\n";
    text += "      \"vertices\": [\n";
    // There is one vertex more than there are segments: 2 segments write 3 pairs. The second bound
    // keeps the index within the 16 entries, and the comma test below repeats both bounds so that
    // the last pair written gets no comma, which JSON would not allow.
    for (std::int32_t i = 0; i <= shape.segments && i <= TemplateDesign::MaxSegments; ++i) {
        const auto at = static_cast<std::size_t>(i);
        text += "        [" + CoordinateText(shape.x[at]) + ", " + CoordinateText(shape.y[at]) + "]";
        text += i < shape.segments && i < TemplateDesign::MaxSegments ? ",\n" : "\n";
    }
    if (!HasRules(shape)) {
        text += "      ]\n    }";
        return text;
    }
    text += "      ],\n      \"rules\": [\n";
    for (std::int32_t i = 0; i < shape.segments; ++i) {
        const SegmentRule r = shape.rules[static_cast<std::size_t>(i)];
        // The replacement code is the index into the names. It is capped at rule::Hidden, so a
        // larger code is written under that name and does not index past it.
        text += std::string("        {\"by\": \"") + kReplacedBy[std::min<int>(rule::Replacement(r), rule::Hidden)] +
                "\", \"mirror\": " + ((r & rule::Mirror) != 0 ? "true" : "false") +
                ", \"reverse\": " + ((r & rule::Reverse) != 0 ? "true" : "false") + "}";
        text += i + 1 < shape.segments ? ",\n" : "\n";
    }
    text += "      ]\n    }";
    return text;
}

// Writes one of the three line colour fields, chosen by `lines`, because ReadStyle refuses a style
// with more than one. Colours or stops that the style holds for another choice of `lines` are not
// written and so do not survive a save. The background, width and smoothing are written even when
// they have their plain values.
std::string StyleText(const Style& style) {
    std::string text = "  \"style\": {";
    switch (style.lines) {
    case Style::Lines::Solid:
        text += "\"color\": \"" + ColorText(style.color) + "\"";
        break;
    case Style::Lines::Gradient:
        text += "\"gradient\": [";
        for (std::int32_t i = 0; i < style.stopCount; ++i) {
            const ColorStop& stop = style.stops[static_cast<std::size_t>(i)];
            text +=
                std::string(i > 0 ? ", " : "") + "[" + CoordinateText(stop.at) + ", \"" + ColorText(stop.color) + "\"]";
        }
        text += "]";
        break;
    case Style::Lines::ByTemplate:
        text += "\"templateColors\": [\"" + ColorText(style.templateColors[0]) + "\", \"" +
                ColorText(style.templateColors[1]) + "\"]";
        break;
    }
    // A transparent style writes the word in place of its background colour, so that colour is not
    // kept in the file.
    text +=
        ", \"background\": \"" + (style.transparent ? std::string("transparent") : ColorText(style.background)) + "\"";
    text += ", \"width\": " + CoordinateText(style.width);
    text += std::string(", \"smooth\": ") + (style.smooth ? "true" : "false") + "}";
    return text;
}

// ---- reading

// Why the design cannot be read; thrown within this file only, caught by ReadDesignText.
struct Problem {
    DesignProblem value;
};

using Kind = DesignProblem::Kind;

DesignProblem Of(Kind kind) {
    DesignProblem problem;
    problem.kind = kind;
    return problem;
}

Problem InField(Kind kind, const std::string& field) {
    Problem problem{Of(kind)};
    problem.value.field = field;
    return problem;
}

// A field whose value counts or measures something against the limits it is held to.
Problem Beyond(Kind kind, const std::string& field, std::int64_t minimum, std::int64_t maximum, std::string found) {
    Problem problem = InField(kind, field);
    problem.value.minimum = minimum;
    problem.value.maximum = maximum;
    problem.value.found = std::move(found);
    return problem;
}

// For fields that must be there; those that may be absent are looked up with Member and tested for
// null. The root passes an empty path, so its fields are named "steps" and not ".steps", while a
// nested one becomes "drawing.width".
const JsonValue& Field(const JsonValue& object, const std::string& path, const char* name) {
    const JsonValue* value = object.Member(name);
    const std::string field = path.empty() ? name : path + "." + name;
    if (value == nullptr) throw InField(Kind::MissingField, field);
    return *value;
}

// Hands back the value it was given, so a check can wrap a lookup in one expression. The problem
// is chosen by the kind that was wanted, not by the kind that was found.
const JsonValue& OfKind(const JsonValue& value, JsonValue::Kind kind, const std::string& field) {
    if (value.kind == kind) return value;
    switch (kind) {
    case JsonValue::Kind::Object:
        throw InField(Kind::NotObject, field);
    case JsonValue::Kind::Array:
        throw InField(Kind::NotArray, field);
    case JsonValue::Kind::Boolean:
        throw InField(Kind::NotBoolean, field);
    case JsonValue::Kind::String:
        throw InField(Kind::NotString, field);
    default:
        throw InField(Kind::NotNumber, field);
    }
}

// An integer field within [minimum, maximum].
std::int64_t Integer(const JsonValue& value, const std::string& field, std::int64_t minimum, std::int64_t maximum) {
    constexpr std::int64_t kFar = 1'000'000'000'000;  // beyond every limit; digits past it only add
    const std::string& text = value.text;
    // Only an optional minus and digits count as an integer: "2.0" and "2e0" are refused although
    // their value is whole, and a lone "-" fails because nothing follows the sign.
    const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    if (value.kind != JsonValue::Kind::Number || text.size() == first ||
        text.find_first_not_of("0123456789", first) != std::string::npos)
        throw InField(Kind::NotInteger, field);
    std::int64_t magnitude = 0;
    // Capping after each digit keeps the sum from overflowing: the magnitude is at most 10^12
    // before a step, so a step reaches about 10^13 at most, well within 64 bits. A number of a
    // hundred digits thus ends at 10^12 and is refused below, quoted as it was written.
    for (std::size_t i = first; i < text.size(); ++i) magnitude = std::min(magnitude * 10 + (text[i] - '0'), kFar);
    const std::int64_t number = first == 1 ? -magnitude : magnitude;
    if (number < minimum || number > maximum) throw Beyond(Kind::OutOfRange, field, minimum, maximum, text);
    return number;
}

Extended Coordinate(const JsonValue& value, const std::string& field) {
    // Strings are looked at first only to give a quoted NaN or infinity its own problem, in any
    // letter case. Any other string goes on to OfKind and is refused as not a number.
    if (value.kind == JsonValue::Kind::String) {
        std::string lower = value.text;
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (lower == "nan" || lower == "-nan") throw Beyond(Kind::NotANumber, field, 0, 0, value.text);
        if (lower.find("inf") != std::string::npos) throw Beyond(Kind::Infinite, field, 0, 0, value.text);
    }
    OfKind(value, JsonValue::Kind::Number, field);
    const std::optional<ExtendedBits> bits = ExtendedBitsFromDecimal(value.text);
    if (!bits) throw InField(Kind::NotNumber, field);
    const Extended coordinate = ExtendedFromBits(bits->signExponent, bits->significand);
    // The limit is tested on the rounded value and is itself allowed: 1000000000 passes,
    // 1000000000.5 does not.
    if (!(Abs(coordinate) <= Extended(MaxDesignCoordinate)))
        throw Beyond(Kind::CoordinateOutOfRange, field, -MaxDesignCoordinate, MaxDesignCoordinate, value.text);
    return coordinate;
}

Rgb ColorField(const JsonValue& value, const std::string& field) {
    // A value that is not a string becomes an empty result here, so it is refused with the same
    // problem as a string that is no colour.
    const std::optional<Rgb> color =
        value.kind == JsonValue::Kind::String ? ParseColor(value.text) : std::optional<Rgb>();
    if (!color) throw Beyond(Kind::NotColor, field, 0, 0, value.text);
    return *color;
}

// A fraction of a stop's place or the width, read as a coordinate is, within [minimum, maximum].
Extended FractionField(const JsonValue& value, const std::string& field, std::int64_t minimum, std::int64_t maximum) {
    // Coordinate's own checks come first, so a width of 2000000000 is reported as a coordinate out
    // of range, and only values within that wider limit are held to the narrower one.
    const Extended number = Coordinate(value, field);
    if (!(number >= Extended(minimum) && number <= Extended(maximum)))
        throw Beyond(Kind::OutOfRange, field, minimum, maximum, value.text);
    return number;
}

Style ReadStyle(const JsonValue& value) {
    OfKind(value, JsonValue::Kind::Object, "style");
    // Starts as the plain style and is overwritten only by the fields present, which is what lets
    // each of them be left out.
    Style style;
    const JsonValue* color = value.Member("color");
    const JsonValue* gradient = value.Member("gradient");
    const JsonValue* templateColors = value.Member("templateColors");
    // Each comparison adds 0 or 1, so the sum is the number of line colour fields given. None at
    // all is accepted and leaves the plain line colour.
    if ((color != nullptr) + (gradient != nullptr) + (templateColors != nullptr) > 1)
        throw InField(Kind::ManyLineColors, "style");
    if (color != nullptr) style.color = ColorField(*color, "style.color");
    if (gradient != nullptr) {
        OfKind(*gradient, JsonValue::Kind::Array, "style.gradient");
        // `length` also counts stops the parser did not keep, so a list that is too long is
        // refused here, before the loop indexes `items` or the style's fixed array of stops.
        if (gradient->length < Style::MinStops || gradient->length > Style::MaxStops) {
            throw Beyond(Kind::OutOfRange, "style.gradient", Style::MinStops, Style::MaxStops,
                         std::to_string(gradient->length));
        }
        style.lines = Style::Lines::Gradient;
        style.stopCount = static_cast<std::int32_t>(gradient->length);
        for (std::size_t i = 0; i < gradient->length; ++i) {
            const std::string stopPath = "style.gradient[" + std::to_string(i) + "]";
            const JsonValue& stop = gradient->items[i];
            if (stop.kind != JsonValue::Kind::Array || stop.length != 2) throw InField(Kind::NotPair, stopPath);
            style.stops[i].at = FractionField(stop.items[0], stopPath + "[0]", 0, 1);
            style.stops[i].color = ColorField(stop.items[1], stopPath + "[1]");
            // Equal neighbours are allowed: places 0, 0.5, 0.5, 1 are accepted, while 0.5 followed
            // by 0.4 is refused at the later stop. The check needs the previous stop already
            // stored, so it stays after the assignments.
            if (i > 0 && style.stops[i].at < style.stops[i - 1].at) throw InField(Kind::StopsOutOfOrder, stopPath);
        }
    }
    if (templateColors != nullptr) {
        OfKind(*templateColors, JsonValue::Kind::Array, "style.templateColors");
        if (templateColors->length != 2) {
            throw Beyond(Kind::OutOfRange, "style.templateColors", 2, 2, std::to_string(templateColors->length));
        }
        style.lines = Style::Lines::ByTemplate;
        for (std::size_t i = 0; i < 2; ++i)
            style.templateColors[i] =
                ColorField(templateColors->items[i], "style.templateColors[" + std::to_string(i) + "]");
    }
    if (const JsonValue* background = value.Member("background")) {
        // The word is matched exactly, before the text is tried as a colour. The background colour
        // then keeps its default.
        if (background->kind == JsonValue::Kind::String && background->text == "transparent") {
            style.transparent = true;
        } else {
            const std::optional<Rgb> ground =
                background->kind == JsonValue::Kind::String ? ParseColor(background->text) : std::optional<Rgb>();
            if (!ground) throw Beyond(Kind::NotBackground, "style.background", 0, 0, background->text);
            style.background = *ground;
        }
    }
    if (const JsonValue* width = value.Member("width"))
        style.width = FractionField(*width, "style.width", Style::MinWidth, Style::MaxWidth);
    if (const JsonValue* smooth = value.Member("smooth"))
        style.smooth = OfKind(*smooth, JsonValue::Kind::Boolean, "style.smooth").boolean;
    return style;
}

bool Boolean(const JsonValue& object, const std::string& path, const char* name) {
    return OfKind(Field(object, path, name), JsonValue::Kind::Boolean, path + "." + name).boolean;
}

// A string field that is one of `names`: its index.
template <std::size_t N>
std::size_t Named(const JsonValue& object, const std::string& path, const char* name, const char* const (&names)[N]) {
    // Matches exactly, letter case included. Callers give the index a meaning of its own, so the
    // order of the names in a table matters as much as their spelling.
    const std::string field = path + "." + name;
    const JsonValue& value = OfKind(Field(object, path, name), JsonValue::Kind::String, field);
    for (std::size_t i = 0; i < N; ++i) {
        if (value.text == names[i]) return i;
    }
    throw Beyond(Kind::UnknownName, field, 0, 0, value.text);
}

void ReadRules(const JsonValue& value, TemplateDesign& shape, const std::string& path) {
    const JsonValue& rules = OfKind(value, JsonValue::Kind::Array, path);
    // Needs `segments` to be read already. As that is at most 15, an equal length means that the
    // parser kept each rule and that the index stays within the template's array.
    if (rules.length != static_cast<std::size_t>(shape.segments)) {
        throw Beyond(Kind::RuleCount, path, shape.segments, shape.segments, std::to_string(rules.length));
    }
    for (std::size_t i = 0; i < rules.length; ++i) {
        const std::string rulePath = path + "[" + std::to_string(i) + "]";
        const JsonValue& item = OfKind(rules.items[i], JsonValue::Kind::Object, rulePath);
        // The index of the name becomes the replacement code, so "kept" gives 3, and reordering
        // kReplacedBy would change what existing files mean. Mirror and reverse are then added as
        // bits of the same value. All three fields are required in each rule.
        auto r = static_cast<SegmentRule>(Named(item, rulePath, "by", kReplacedBy));
        if (Boolean(item, rulePath, "mirror")) r |= rule::Mirror;
        if (Boolean(item, rulePath, "reverse")) r |= rule::Reverse;
        shape.rules[i] = r;
    }
}

TemplateDesign ReadTemplate(const JsonValue& value, const std::string& path, std::int64_t version) {
    OfKind(value, JsonValue::Kind::Object, path);
    TemplateDesign shape;
    shape.on = OfKind(Field(value, path, "on"), JsonValue::Kind::Boolean, path + ".on").boolean;
    // Read before the vertices and the rules, because both lists are checked against this number.
    shape.segments = static_cast<std::int32_t>(Integer(Field(value, path, "segments"), path + ".segments",
                                                       TemplateDesign::MinSegments, TemplateDesign::MaxSegments));
    const std::string verticesPath = path + ".vertices";
    const JsonValue& vertices = OfKind(Field(value, path, "vertices"), JsonValue::Kind::Array, verticesPath);
    const std::size_t expected = static_cast<std::size_t>(shape.segments) + 1;
    // With at most 15 segments, 16 vertices are the most expected, as many as the parser keeps.
    // Once the count matches, each index below therefore has an item.
    if (vertices.length != expected) {
        const auto wanted = static_cast<std::int64_t>(expected);
        throw Beyond(Kind::VertexCount, verticesPath, wanted, wanted, std::to_string(vertices.length));
    }
    for (std::size_t i = 0; i < expected; ++i) {
        const std::string vertexPath = verticesPath + "[" + std::to_string(i) + "]";
        const JsonValue& vertex = vertices.items[i];
        if (vertex.kind != JsonValue::Kind::Array || vertex.length != 2) throw InField(Kind::NotPair, vertexPath);
        shape.x[i] = Coordinate(vertex.items[0], vertexPath + "[0]");
        shape.y[i] = Coordinate(vertex.items[1], vertexPath + "[1]");
    }
    // The base line's ends: every template runs from (50, 50) to (150, 50).
    const auto is = [](Extended a, std::int32_t b) { return BitsOf(a) == BitsOf(Extended(b)); };
    // The comparison is by bits after the decimal is read, so 50, 50.0 and 5e1 all pass, while
    // 50.001 is refused. Vertices between the ends are free within the coordinate limit.
    if (!is(shape.x[0], kStartX) || !is(shape.y[0], kEndsY)) throw InField(Kind::FirstVertexOff, verticesPath + "[0]");
    if (!is(shape.x[expected - 1], kEndX) || !is(shape.y[expected - 1], kEndsY)) {
        throw InField(Kind::LastVertexOff, verticesPath + "[" + std::to_string(expected - 1) + "]");
    }
    // Rules in a version 1 file are passed over without a problem and without being checked.
    if (const JsonValue* rules = value.Member("rules"); rules != nullptr && version >= 2)
        ReadRules(*rules, shape, path + ".rules");
    return shape;
}

Design ReadDesign(const JsonValue& root) {
    if (root.kind != JsonValue::Kind::Object) throw Problem{Of(Kind::NotDesignObject)};
    // Tested before any other field, so that JSON of some other kind is refused as having no
    // design format, not for a missing field. A missing name, one that is not a string and a
    // different name all give the same problem.
    const JsonValue* format = root.Member("format");
    if (format == nullptr || format->kind != JsonValue::Kind::String || format->text != DesignFormatName)
        throw InField(Kind::NoFormat, "format");
    // The limit is far above the newest version on purpose: version 3 passes here and gets the
    // clearer NewerVersion below, while 0 is out of range. Both checks come before the remaining
    // fields, as a newer format may not follow the rules they are held to.
    const std::int64_t version = Integer(Field(root, "", "version"), "version", 1, 1'000'000'000);
    if (version > DesignFormatVersion) {
        throw Beyond(Kind::NewerVersion, "version", 1, DesignFormatVersion, std::to_string(version));
    }

    Design design;
    design.steps = static_cast<std::int32_t>(Integer(Field(root, "", "steps"), "steps", 0, Design::MaxSteps));
    const JsonValue& drawing = OfKind(Field(root, "", "drawing"), JsonValue::Kind::Object, "drawing");
    design.width = static_cast<std::int32_t>(
        Integer(Field(drawing, "drawing", "width"), "drawing.width", MinDrawingSide, MaxDrawingSide));
    design.height = static_cast<std::int32_t>(
        Integer(Field(drawing, "drawing", "height"), "drawing.height", MinDrawingSide, MaxDrawingSide));
    if (const JsonValue* base = root.Member("base"); base != nullptr && version >= 2) {
        OfKind(*base, JsonValue::Kind::Object, "base");
        design.base.sides = static_cast<std::int32_t>(
            Integer(Field(*base, "base", "sides"), "base.sides", CurveBase::MinSides, CurveBase::MaxSides));
        constexpr const char* kTurns[] = {kOutwards, kInwards};
        // Index 1 in kTurns is kInwards, so the order of that table decides the flag.
        design.base.inwards = Named(*base, "base", "turn", kTurns) == 1;
    }
    const JsonValue& templates = OfKind(Field(root, "", "templates"), JsonValue::Kind::Array, "templates");
    // The parser keeps two templates at most but counts them all, so a third is refused here and
    // not silently dropped.
    if (templates.length != design.templates.size()) {
        const auto wanted = static_cast<std::int64_t>(design.templates.size());
        throw Beyond(Kind::TemplateCount, "templates", wanted, wanted, std::to_string(templates.length));
    }
    for (std::size_t i = 0; i < design.templates.size(); ++i)
        design.templates[i] = ReadTemplate(templates.items[i], "templates[" + std::to_string(i) + "]", version);
    // Read whatever the version, unlike the base and the rules. Without this field the design
    // keeps the plain style.
    if (const JsonValue* style = root.Member("style")) design.style = ReadStyle(*style);
    return design;
}

// The offset of the first byte that is not part of UTF-8 text (a NUL counts as binary),
// or npos.
std::size_t FirstBinaryByte(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0) return i;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t point = 0;
        // The lead byte's high bits give the length of the sequence: 110 for two bytes, 1110 for
        // three, 11110 for four. A continuation byte, 10, with no lead before it matches none of
        // these and is refused in the last branch.
        if ((byte & 0xE0) == 0xC0) {
            length = 2;
            point = byte & 0x1Fu;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            point = byte & 0x0Fu;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            point = byte & 0x07u;
        } else {
            return i;
        }
        // A sequence cut off by the end of the text is reported at its lead byte, and the loop
        // below may read the whole length without passing the end.
        if (i + length > text.size()) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            point = (point << 6) | (next & 0x3Fu);
        }
        // Indexed by length, the smallest code point that needs that many bytes. C3 A9 gives 0xE9,
        // at least 0x80, and passes; C1 81 gives 0x41, which fits in one byte, and is refused. The
        // surrogates D800 to DFFF are no characters and are refused as well.
        constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kShortest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return i;
        i += length;
    }
    return std::string_view::npos;
}

DesignReading Refused(DesignProblem problem) { return {std::nullopt, std::move(problem)}; }

DesignReading Refused(DesignProblem::Kind kind) { return Refused(Of(kind)); }

// A file over MaxDesignFileBytes, of `size` bytes.
DesignProblem TooLarge(std::int64_t size) {
    return Beyond(Kind::TooLarge, "", 0, MaxDesignFileBytes, std::to_string(size)).value;
}

// Takes the error number as an argument, so the caller must pick up errno before another system
// call can change it.
DesignProblem SystemError(DesignProblem::Kind kind, int error) {
    DesignProblem problem = Of(kind);
    problem.error = error;
    return problem;
}

}  // namespace

// A new optional field has to be counted here too: a design labelled version 1 loses its base and
// rules on reading, as ReadDesign passes over them.
std::int64_t DesignVersionOf(const Design& design) { return design.style.IsPlain() && !UsesRules(design) ? 1 : 2; }

// The optional parts bring their own commas: the base ends with one, as the templates follow it,
// and the style starts with one, as nothing follows it. The text is thus valid JSON with either,
// both or neither.
std::string DesignText(const Design& design) {
    std::string text = "{\n";
    text += std::string("  \"format\": \"") + DesignFormatName + "\",\n";
    text += "  \"version\": " + std::to_string(DesignVersionOf(design)) + ",\n";
    text += "  \"steps\": " + std::to_string(design.steps) + ",\n";
    text += "  \"drawing\": {\"width\": " + std::to_string(design.width) +
            ", \"height\": " + std::to_string(design.height) + "},\n";
    if (!design.base.IsSegment()) {
        text += "  \"base\": {\"sides\": " + std::to_string(design.base.sides) + ", \"turn\": \"" +
                (design.base.inwards ? kInwards : kOutwards) + "\"},\n";
    }
    text += "  \"templates\": [\n" + TemplateText(design.templates[0]) + ",\n" + TemplateText(design.templates[1]) +
            "\n  ]";
    if (!design.style.IsPlain()) text += ",\n" + StyleText(design.style);
    text += "\n}\n";
    return text;
}

DesignReading ReadDesignText(std::string_view text) {
    // Checked here as well as in ReadDesignFile, because text can be passed in directly and a file
    // can grow while it is read.
    if (static_cast<std::int64_t>(text.size()) > MaxDesignFileBytes) {
        return Refused(TooLarge(static_cast<std::int64_t>(text.size())));
    }
    // Blank text is told apart before parsing, so it is reported as empty and not as a syntax
    // error.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return Refused(Kind::Empty);
    // Comes before the parser, so that a picture or another binary file is named as not being
    // text, with the offset of the first byte at fault.
    if (const std::size_t binary = FirstBinaryByte(text); binary != std::string_view::npos) {
        DesignProblem problem = Of(Kind::NotText);
        problem.offset = binary;
        return Refused(std::move(problem));
    }
    JsonReading json = ParseJsonTree(text, kMaxNesting, kDesign);
    if (!json.value) return Refused(std::move(json.problem));
    try {
        // The default problem has kind None, which together with a design present marks success.
        return {ReadDesign(*json.value), {}};
    } catch (const Problem& problem) {
        return Refused(problem.value);
    }
}

// Opens first and then examines the open descriptor, so the file examined is the one read even if
// the path is replaced in between. Once it is open, failures are recorded in `problem` instead of
// returned, so that control reaches the close.
DesignReading ReadDesignFile(const std::string& path) {
#ifdef _WIN32
    // Windows has no FIFOs to wait for, and reads in text mode unless told otherwise.
    const int fd = open(path.c_str(), O_RDONLY | O_BINARY);
#else
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
#endif
    struct stat info {};
    if (fd < 0) {
        // Saved first, because the stat call below may overwrite errno.
        const int error = errno;
        // Windows opens no folder at all; it is named as such there too.
        if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return Refused(Kind::Folder);
        return Refused(SystemError(Kind::CannotOpen, error));
    }
    DesignProblem problem;
    if (fstat(fd, &info) != 0) {
        problem = SystemError(Kind::CannotOpen, errno);
    } else if (S_ISDIR(info.st_mode)) {
        problem.kind = Kind::Folder;
    } else if (!S_ISREG(info.st_mode)) {
        problem.kind = Kind::NotRegular;
    } else if (info.st_size > MaxDesignFileBytes) {
        problem = TooLarge(info.st_size);
    }
    std::string text;
    if (problem.kind == Kind::None) {
        // Read until the end, or one byte past the limit in case the file has grown: room
        // for the size it has and one byte more, grown only if it has grown, as filling
        // the whole limit's room first would cost a design of a few hundred bytes megabytes
        // of fresh memory.
        const std::size_t limit = static_cast<std::size_t>(MaxDesignFileBytes) + 1;
        // For a file of 300 bytes this makes 301: the first read can take all 300, and the next
        // has one byte of room in which to find the end, with no growing.
        text.resize(std::min(static_cast<std::size_t>(info.st_size) + 1, limit));
        std::size_t got = 0;
        for (;;) {
            if (got == text.size()) {
                // Stopping here means the file grew past the limit after it was examined. The text
                // is then one byte too long, and ReadDesignText refuses it as too large.
                if (got == limit) break;
                // The text starts with at least one byte of room, so doubling always makes it
                // larger, until it meets the limit.
                text.resize(std::min(2 * got, limit));
            }
            const ssize_t count = read(fd, text.data() + got, text.size() - got);
            // A read interrupted by a signal has failed without taking anything, so it is simply
            // tried again.
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) problem = SystemError(Kind::CannotRead, errno);
            // Zero is the end of the file. A negative count leaves too, with the problem already
            // set, and the part read so far is then not parsed.
            if (count <= 0) break;
            got += static_cast<std::size_t>(count);
        }
        // Drops the unused room, whose zero bytes FirstBinaryByte would otherwise report as
        // binary.
        text.resize(got);
    }
    close(fd);
    if (problem.kind != Kind::None) return Refused(std::move(problem));
    return ReadDesignText(text);
}
