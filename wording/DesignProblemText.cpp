#include "DesignProblemText.h"

#include "RussianPlural.h"
#include "design/DesignFile.h"

#include <charconv>
#include <cstring>

namespace {

std::string Quoted(const std::string& field) { return "«" + field + "»"; }

// A number's text as a message quotes it: a long one cut short.
std::string Shown(const std::string& text) { return text.size() <= 24 ? text : text.substr(0, 20) + "…"; }

// A count the problem carries as its decimal text.
std::uint64_t Count(const std::string& text) {
    std::uint64_t count = 0;
    std::from_chars(text.data(), text.data() + text.size(), count);
    return count;
}

std::string Place(const DesignProblem& problem) {
    return "строке " + std::to_string(problem.line) + ", столбце " + std::to_string(problem.column);
}

std::string MustBe(const DesignProblem& problem, const char* what) {
    return "поле " + Quoted(problem.field) + " должно быть " + what;
}

}  // namespace

std::string DesignProblemText(const DesignProblem& problem) {
    using Kind = DesignProblem::Kind;
    const std::string field = Quoted(problem.field);
    switch (problem.kind) {
    case Kind::None:
        return {};
    case Kind::Folder:
        return "это папка, а не файл";
    case Kind::NotRegular:
        return "это не обычный файл, а устройство или канал";
    case Kind::CannotOpen:
        return std::string("файл не открывается: ") + std::strerror(problem.error);
    case Kind::CannotRead:
        return std::string("файл не читается: ") + std::strerror(problem.error);
    case Kind::TooLarge:
        return "файл слишком велик для узора: " + problem.found + " байт, а узор не больше " +
               std::to_string(problem.maximum);
    case Kind::Empty:
        return "файл пуст";
    case Kind::NotText:
        return "это не текстовый файл: байт " + std::to_string(problem.offset) + " не текст UTF-8";
    case Kind::NotJson:
        if (problem.line == 0) return "это не разметка JSON";
        return "это не разметка JSON: ошибка в " + Place(problem);
    case Kind::Truncated:
        return "файл обрывается на " + Place(problem) + ": узор записан не до конца";
    case Kind::RepeatedField:
        return "поле " + field + " повторяется";
    case Kind::NumberTooLarge:
        return "в поле " + field + " число слишком велико";
    case Kind::TooDeep:
        return "в поле " + field + " слишком глубокая вложенность";
    case Kind::NotDesignObject:
        return "это не узор Тарвелины: в файле не объект JSON { … }";
    case Kind::NoFormat:
        return "это не узор Тарвелины: нет поля " + field + " со значением " + Quoted(DesignFormatName);
    case Kind::NewerVersion:
        return "узор записан более новой версией Тарвелины (формат версии " + problem.found +
               ", а эта версия читает версию " + std::to_string(problem.maximum) + ")";
    case Kind::MissingField:
        return "нет поля " + field;
    case Kind::NotObject:
        return MustBe(problem, "объектом { … }");
    case Kind::NotArray:
        return MustBe(problem, "списком [ … ]");
    case Kind::NotBoolean:
        return MustBe(problem, "true или false");
    case Kind::NotString:
        return MustBe(problem, "строкой");
    case Kind::NotNumber:
        return MustBe(problem, "числом");
    case Kind::NotInteger:
        return MustBe(problem, "целым числом");
    case Kind::OutOfRange:
        return "поле " + field + " должно быть от " + std::to_string(problem.minimum) + " до " +
               std::to_string(problem.maximum) + ", а в файле " + Shown(problem.found);
    case Kind::TemplateCount:
        return "в поле " + field + " должно быть " +
               CountedRussian(static_cast<std::uint64_t>(problem.minimum), "шаблон", "шаблона", "шаблонов") +
               ", а в файле " + problem.found;
    case Kind::VertexCount:
        return "в поле " + field + " " + CountedRussian(Count(problem.found), "вершина", "вершины", "вершин") +
               ", а при " + std::to_string(problem.minimum - 1) + " отрезках их должно быть " +
               std::to_string(problem.minimum);
    case Kind::NotPair:
        return MustBe(problem, "парой чисел [x, y]");
    case Kind::NotANumber:
        return "в поле " + field + " не число (NaN)";
    case Kind::Infinite:
        return "в поле " + field + " бесконечность";
    case Kind::CoordinateOutOfRange:
        return "в поле " + field + " число вне пределов ±" + std::to_string(problem.maximum);
    case Kind::FirstVertexOff:
        return "первая вершина " + field + " должна быть [50, 50]";
    case Kind::LastVertexOff:
        return "последняя вершина " + field + " должна быть [150, 50]";
    case Kind::NotColor:
        return MustBe(problem, "цветом вида «#rrggbb»") + ", а в файле " + Quoted(Shown(problem.found));
    case Kind::NotBackground:
        return MustBe(problem, "цветом вида «#rrggbb» или «transparent»") + ", а в файле " +
               Quoted(Shown(problem.found));
    case Kind::StopsOutOfOrder:
        return "в поле " + field + " место цвета меньше, чем у цвета перед ним";
    case Kind::ManyLineColors:
        return "в поле " + field + " задано больше одного из «color», «gradient» и «templateColors»";
    case Kind::RuleCount:
        return "в поле " + field + " " + CountedRussian(Count(problem.found), "правило", "правила", "правил") +
               ", а при " + std::to_string(problem.minimum) + " отрезках их должно быть " +
               std::to_string(problem.minimum);
    case Kind::UnknownName:
        return "в поле " + field + " неизвестное значение «" + Shown(problem.found) + "»";
    }
    return {};
}
