#include "RecoveryText.h"

#include "DesignFile.h"
#include "JsonTree.h"

#include <cstdio>
#include <utility>

namespace {

constexpr int kMaxNesting = 8;  // as a design file's

// '%' is left out so that decoding is unambiguous ("a%b" becomes "a%25b"), the quote and backslash
// so that the result can stand in a JSON string without further escaping.
bool Printable(unsigned char byte) { return byte >= 0x20 && byte < 0x7f && byte != '%' && byte != '"' && byte != '\\'; }

std::string PercentEncoded(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (Printable(byte)) {
            text += c;
        } else {
            // Room for '%', two hex digits and the terminating null.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            text += escaped;
        }
    }
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> PercentDecoded(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // Both digits must lie inside the text: for "%4", i is 0 and the size 2, so it is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return bytes;
}

// A design file's text (ASCII) as a JSON string.
std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

// A document name the program could have given: a whole path with no byte no file name
// holds (a NUL on Linux, which would end the name the system is given early; on Windows
// control characters too). A relative name would name a file of whatever folder the
// program starts in.
bool PossibleDocument(const std::string& path) {
    if (path.empty()) return true;
    if (path.find('\0') != std::string::npos) return false;
#ifdef _WIN32
    for (const char c : path)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    const auto slash = [](char c) { return c == '/' || c == '\\'; };
    return (path.size() >= 3 && path[1] == ':' && slash(path[2])) ||
           (path.size() >= 2 && slash(path[0]) && slash(path[1]));
#else
    return path[0] == '/';
#endif
}

RecoveryReading Refused(RecoveryProblem::Kind kind, DesignProblem design = {}) {
    return {std::nullopt, {kind, std::move(design), {}, 0}};
}

}  // namespace

std::string RecoveryText(const RecoveredWork& work) {
    std::string text = DesignText(work.design);
    // The design file ends in "\n}\n": the fields go in before its closing brace.
    text.resize(text.size() - 3);
    text += ",\n  \"document\": \"" + PercentEncoded(work.documentPath) + "\",\n";
    text += "  \"saved\": " + JsonString(DesignText(work.saved)) + "\n}\n";
    return text;
}

RecoveryReading ReadRecoveryText(std::string_view text) {
    DesignReading design = ReadDesignText(text);
    if (!design.design) return Refused(RecoveryProblem::Kind::Design, std::move(design.problem));
    // The design reader has checked the syntax already.
    static constexpr JsonShape kText{};
    static constexpr JsonMember kFields[] = {{"document", &kText}, {"saved", &kText}};
    static constexpr JsonShape kRecovery{kFields};
    const JsonReading json = ParseJsonTree(text, kMaxNesting, kRecovery);
    const JsonValue* document = json.value ? json.value->Member("document") : nullptr;
    const JsonValue* saved = json.value ? json.value->Member("saved") : nullptr;
    if (document == nullptr || document->kind != JsonValue::Kind::String)
        return Refused(RecoveryProblem::Kind::NoDocument);
    if (saved == nullptr || saved->kind != JsonValue::Kind::String) return Refused(RecoveryProblem::Kind::NoSaved);
    std::optional<std::string> path = PercentDecoded(document->text);
    if (!path || !PossibleDocument(*path)) return Refused(RecoveryProblem::Kind::DocumentNotName);
    DesignReading savedDesign = ReadDesignText(saved->text);
    if (!savedDesign.design) return Refused(RecoveryProblem::Kind::SavedDesign, std::move(savedDesign.problem));
    return {RecoveredWork{*design.design, std::move(*path), *savedDesign.design}, {}};
}
