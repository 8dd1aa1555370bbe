/*
 * Turns a problem found in a design file into one translated sentence for the user. The kind of
 * the problem picks the sentence, and the problem's other members fill its numbered places, so
 * what a member means depends on the kind: the minimum is a lower limit for one and the expected
 * count for another. Small helpers prepare the values first, quoting names, shortening long text
 * and turning numbers into text and back.
 */
#include "DesignProblemText.h"

#include "Words.h"
#include "design/DesignFile.h"

#include <charconv>
#include <cstring>

namespace {

// The quote marks are a translated pattern themselves, so a translation can put its own in their
// place.
std::string Quoted(const std::string& field) { return Filled(Translated("Wording", "«%1»"), {field}); }

// A number's text as a message quotes it: a long one cut short.
std::string Shown(const std::string& text) { return text.size() <= 24 ? text : text.substr(0, 20) + "…"; }

// A count the problem carries as its decimal text.
std::int64_t Count(const std::string& text) {
    // Zero is the answer for text that does not start with a number or holds one too large, since
    // from_chars then leaves the variable as it was.
    std::int64_t count = 0;
    std::from_chars(text.data(), text.data() + text.size(), count);
    return count;
}

std::string Number(std::int64_t number) { return std::to_string(number); }

}  // namespace

// The caller must have set the members that the kind's sentence uses, as nothing here checks them.
// An empty result stands for no problem.
std::string DesignProblemText(const DesignProblem& problem) {
    using Kind = DesignProblem::Kind;
    // Field, line and column are prepared for every kind, and a sentence without a place for them
    // leaves them out.
    const std::string field = Quoted(problem.field);
    const std::string line = Number(static_cast<std::int64_t>(problem.line));
    const std::string column = Number(static_cast<std::int64_t>(problem.column));
    switch (problem.kind) {
    case Kind::None:
        return {};
    case Kind::Folder:
        return Translated("Wording", "это папка, а не файл");
    case Kind::NotRegular:
        return Translated("Wording", "это не обычный файл, а устройство или канал");
    case Kind::CannotOpen:
        // strerror puts the error number into the system's own words, so this part of the sentence
        // does not come from the program's translations.
        return Filled(Translated("Wording", "файл не открывается: %1"), {std::strerror(problem.error)});
    case Kind::CannotRead:
        return Filled(Translated("Wording", "файл не читается: %1"), {std::strerror(problem.error)});
    case Kind::TooLarge:
        // The size found is already text in the problem, while the limit is a number and has to be
        // converted.
        return Filled(Translated("Wording", "файл слишком велик для узора: %1 байт, а узор не больше %2"),
                      {problem.found, Number(problem.maximum)});
    case Kind::Empty:
        return Translated("Wording", "файл пуст");
    case Kind::NotText:
        return Filled(Translated("Wording", "это не текстовый файл: байт %1 не текст UTF-8"),
                      {Number(static_cast<std::int64_t>(problem.offset))});
    case Kind::NotJson:
        if (problem.line == 0) return Translated("Wording", "это не разметка JSON");
        return Filled(Translated("Wording", "это не разметка JSON: ошибка в строке %1, столбце %2"), {line, column});
    case Kind::Truncated:
        return Filled(Translated("Wording", "файл обрывается на строке %1, столбце %2: узор записан не до конца"),
                      {line, column});
    case Kind::RepeatedField:
        return Filled(Translated("Wording", "поле %1 повторяется"), {field});
    case Kind::NumberTooLarge:
        return Filled(Translated("Wording", "в поле %1 число слишком велико"), {field});
    case Kind::TooDeep:
        return Filled(Translated("Wording", "в поле %1 слишком глубокая вложенность"), {field});
    case Kind::NotDesignObject:
        return Translated("Wording", "это не узор Тарвелины: в файле не объект JSON { … }");
    case Kind::NoFormat:
        // The expected value comes from the constant in the design's own header, so the message
        // follows if that name changes.
        return Filled(Translated("Wording", "это не узор Тарвелины: нет поля %1 со значением %2"),
                      {field, Quoted(DesignFormatName)});
    case Kind::NewerVersion:
        // Here the found text is the file's format version, and the maximum is the one this
        // program reads.
        return Filled(Translated("Wording",
                                 "узор записан более новой версией Тарвелины (формат версии %1, а эта "
                                 "версия читает версию %2)"),
                      {problem.found, Number(problem.maximum)});
    case Kind::MissingField:
        return Filled(Translated("Wording", "нет поля %1"), {field});
    case Kind::NotObject:
        return Filled(Translated("Wording", "поле %1 должно быть объектом { … }"), {field});
    case Kind::NotArray:
        return Filled(Translated("Wording", "поле %1 должно быть списком [ … ]"), {field});
    case Kind::NotBoolean:
        return Filled(Translated("Wording", "поле %1 должно быть true или false"), {field});
    case Kind::NotString:
        return Filled(Translated("Wording", "поле %1 должно быть строкой"), {field});
    case Kind::NotNumber:
        return Filled(Translated("Wording", "поле %1 должно быть числом"), {field});
    case Kind::NotInteger:
        return Filled(Translated("Wording", "поле %1 должно быть целым числом"), {field});
    case Kind::OutOfRange:
        // With limits 2 and 15 and 40 in the file, the places get 2, 15 and 40. A number of 30
        // characters would be shown as its first 20 and an ellipsis.
        return Filled(Translated("Wording", "поле %1 должно быть от %2 до %3, а в файле %4"),
                      {field, Number(problem.minimum), Number(problem.maximum), Shown(problem.found)});
    case Kind::TemplateCount:
        // %n takes the count given to Translated, which also picks the plural form of the noun;
        // here that is the expected count, not the one found.
        return Filled(
            Translated("Wording", "в поле %1 должно быть %n шаблонов, а в файле %2", nullptr, problem.minimum),
            {field, problem.found});
    case Kind::VertexCount:
        // The noun follows the number found, which is kept as text and so goes through Count. The
        // minimum is the number of vertices required, one more than the segments: with 4 found and
        // a minimum of 6, the sentence gets 4 vertices, 5 segments and 6 required.
        return Filled(Translated("Wording", "в поле %1 %n вершин, а при %2 отрезках их должно быть %3", nullptr,
                                 Count(problem.found)),
                      {field, Number(problem.minimum - 1), Number(problem.minimum)});
    case Kind::NotPair:
        return Filled(Translated("Wording", "поле %1 должно быть парой чисел [x, y]"), {field});
    case Kind::NotANumber:
        return Filled(Translated("Wording", "в поле %1 не число (NaN)"), {field});
    case Kind::Infinite:
        return Filled(Translated("Wording", "в поле %1 бесконечность"), {field});
    case Kind::CoordinateOutOfRange:
        // The range is the same on both sides of zero, so the maximum alone describes it.
        return Filled(Translated("Wording", "в поле %1 число вне пределов ±%2"), {field, Number(problem.maximum)});
    case Kind::FirstVertexOff:
        // The coordinates here and in the next case are part of the wording, not values filled in:
        // if the fixed ends of a template move, both texts and their translations must change with
        // them.
        return Filled(Translated("Wording", "первая вершина %1 должна быть [50, 50]"), {field});
    case Kind::LastVertexOff:
        return Filled(Translated("Wording", "последняя вершина %1 должна быть [150, 50]"), {field});
    case Kind::NotColor:
        // Shortened first and quoted after, so that the closing quote mark is not cut off.
        return Filled(Translated("Wording", "поле %1 должно быть цветом вида «#rrggbb», а в файле %2"),
                      {field, Quoted(Shown(problem.found))});
    case Kind::NotBackground:
        return Filled(
            Translated("Wording", "поле %1 должно быть цветом вида «#rrggbb» или «transparent», а в файле %2"),
            {field, Quoted(Shown(problem.found))});
    case Kind::StopsOutOfOrder:
        return Filled(Translated("Wording", "в поле %1 место цвета меньше, чем у цвета перед ним"), {field});
    case Kind::ManyLineColors:
        return Filled(Translated("Wording", "в поле %1 задано больше одного из «color», «gradient» и «templateColors»"),
                      {field});
    case Kind::RuleCount:
        // There is one rule to a segment, so the minimum serves as both the segment count and the
        // number required, without the one taken off for vertices.
        return Filled(Translated("Wording", "в поле %1 %n правил, а при %2 отрезках их должно быть %3", nullptr,
                                 Count(problem.found)),
                      {field, Number(problem.minimum), Number(problem.minimum)});
    case Kind::UnknownName:
        // This sentence has its own quote marks around the value, so the value is shortened but
        // not passed through Quoted.
        return Filled(Translated("Wording", "в поле %1 неизвестное значение «%2»"), {field, Shown(problem.found)});
    }
    // The switch has no default, which lets a compiler warn of a kind left without a case. A value
    // that matches none ends here with the same empty text as no problem.
    return {};
}
