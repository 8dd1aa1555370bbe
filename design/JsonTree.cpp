#include "JsonTree.h"

#include "NameSet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

namespace {

// Where a byte offset lies, as a problem's line and column (columns count characters).
DesignProblem At(DesignProblem::Kind kind, std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    DesignProblem problem;
    problem.kind = kind;
    problem.line = 1;
    problem.column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++problem.line;
            problem.column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++problem.column;
        }
    }
    return problem;
}

// Builds the tree from nlohmann-json's SAX events, keeping what the shape asks for. Each
// open array or object is on the stack with the names seen in it; a kept child is placed
// in its parent when it starts, and the parent takes no other child while it is open, so
// the pointers stay valid.
class TreeBuilder {
public:
    TreeBuilder(std::string_view text, int maxDepth, const JsonShape& shape)
        : text_(text), maxDepth_(maxDepth), shape_(shape) {
        stack_.reserve(static_cast<std::size_t>(std::max(maxDepth, 0)));
    }

    bool null() { return Put(JsonValue{}); }
    bool boolean(bool value) {
        JsonValue v;
        v.kind = JsonValue::Kind::Boolean;
        v.boolean = value;
        return Put(std::move(v));
    }
    bool number_integer(std::int64_t value) { return Number(std::to_string(value)); }
    bool number_unsigned(std::uint64_t value) { return Number(std::to_string(value)); }
    bool number_float(double /*rounded*/, const std::string& written) {
        // The lexer writes the C locale's decimal point into the text; give it back its ".".
        std::string text = written;
        for (char& c : text) {
            if ((c < '0' || c > '9') && c != '-' && c != '+' && c != 'e' && c != 'E') c = '.';
        }
        return Number(std::move(text));
    }
    bool string(std::string& value) {
        JsonValue v;
        v.kind = JsonValue::Kind::String;
        v.text = std::move(value);
        return Put(std::move(v));
    }
    bool binary(nlohmann::json::binary_t& /*unused*/) { return false; }  // not in JSON text
    bool start_object(std::size_t /*unknown*/) { return Open(JsonValue::Kind::Object); }
    bool key(std::string& name) {
        Frame& object = stack_.back();
        object.key = name;
        if (!object.names.Insert(name)) {
            problem_ = InField(DesignProblem::Kind::RepeatedField);
            return false;
        }
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t /*unknown*/) { return Open(JsonValue::Kind::Array); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string& /*token*/, const nlohmann::detail::exception& error) {
        if (problem_.kind != DesignProblem::Kind::None) return false;
        if (error.id == 406) {  // a number beyond the double range
            problem_ = InField(DesignProblem::Kind::NumberTooLarge);
        } else if (position >= text_.size()) {
            problem_ = At(DesignProblem::Kind::Truncated, text_, position);
        } else {
            // The position is just past the character that broke the syntax.
            problem_ = At(DesignProblem::Kind::NotJson, text_, position == 0 ? 0 : position - 1);
        }
        return false;
    }

    // Not JSON, with no place where it breaks.
    static DesignProblem NowhereInParticular() {
        DesignProblem problem;
        problem.kind = DesignProblem::Kind::NotJson;
        return problem;
    }

    JsonReading Result() {
        JsonReading reading;
        if (problem_.kind != DesignProblem::Kind::None || !root_) {
            reading.problem = problem_.kind != DesignProblem::Kind::None ? problem_ : NowhereInParticular();
            return reading;
        }
        reading.value = std::move(root_);
        return reading;
    }

private:
    // An open array or object.
    struct Frame {
        JsonValue* kept;         // its place in the tree, or nullptr where it is passed over
        const JsonShape* shape;  // what of it is kept
        JsonValue::Kind kind;
        std::size_t children = 0;  // elements or members begun so far
        std::string key;           // an object's latest member name
        NameSet names;             // an object's member names so far
    };

    bool Number(std::string text) {
        JsonValue v;
        v.kind = JsonValue::Kind::Number;
        v.text = std::move(text);
        return Put(std::move(v));
    }

    // Counts the value the document has got to in its parent; returns where it is kept
    // and its shape, or nullptr for a value passed over.
    JsonValue* Next(const JsonShape*& shape) {
        if (stack_.empty()) {
            root_.emplace();
            shape = &shape_;
            return &*root_;
        }
        Frame& parent = stack_.back();
        const std::size_t index = parent.children++;
        if (parent.kept == nullptr) return nullptr;
        shape = nullptr;
        if (parent.kind == JsonValue::Kind::Array) {
            ++parent.kept->length;
            if (index < parent.shape->keptItems) shape = parent.shape->items;
        } else {
            for (const JsonMember& member : parent.shape->members) {
                if (member.name == parent.key) shape = member.shape;
            }
        }
        if (shape == nullptr) return nullptr;
        if (parent.kind == JsonValue::Kind::Object) parent.kept->names.push_back(parent.key);
        return &parent.kept->items.emplace_back();
    }

    bool Put(JsonValue value) {
        const JsonShape* shape = nullptr;
        if (JsonValue* place = Next(shape)) *place = std::move(value);
        return true;
    }

    bool Open(JsonValue::Kind kind) {
        if (static_cast<int>(stack_.size()) >= maxDepth_) {
            problem_ = InField(DesignProblem::Kind::TooDeep);
            return false;
        }
        const JsonShape* shape = nullptr;
        JsonValue* place = Next(shape);
        if (place != nullptr) place->kind = kind;
        stack_.push_back(Frame{place, shape, kind, 0, {}, {}});
        return true;
    }

    bool Close() {
        stack_.pop_back();
        return true;
    }

    // The field the next value goes to, as "templates[0].vertices[2][1]".
    DesignProblem InField(DesignProblem::Kind kind) const {
        DesignProblem problem;
        problem.kind = kind;
        problem.field = Path();
        return problem;
    }

    std::string Path() const {
        std::string path;
        for (std::size_t level = 0; level < stack_.size(); ++level) {
            const Frame& container = stack_[level];
            const bool innermost = level + 1 == stack_.size();
            if (container.kind == JsonValue::Kind::Array) {
                const std::size_t index = container.children - (innermost ? 0 : 1);
                path += '[';
                path += std::to_string(index);
                path += ']';
            } else {
                if (!path.empty()) path += '.';
                path += container.key;
            }
        }
        return path;
    }

    std::string_view text_;
    int maxDepth_;
    const JsonShape& shape_;
    std::optional<JsonValue> root_;
    std::vector<Frame> stack_;
    DesignProblem problem_;
};

}  // namespace

const JsonValue* JsonValue::Member(std::string_view name) const {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return &items[i];
    }
    return nullptr;
}

JsonReading ParseJsonTree(std::string_view text, int maxDepth, const JsonShape& shape) {
    TreeBuilder builder(text, maxDepth, shape);
    nlohmann::json::sax_parse(text, &builder);
    return builder.Result();
}
