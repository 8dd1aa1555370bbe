#include "CommandLine.h"

#include "design/DesignFile.h"
#include "pictures/PictureFormat.h"

#include <charconv>
#include <string_view>

namespace {

// "WxH" with both sides whole numbers in the drawing area's range.
std::optional<CommandLine::Size> ParseSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    CommandLine::Size size;
    const auto side = [](std::string_view digits, int& value) {
        if (digits.empty() || digits.front() < '0' || digits.front() > '9') return false;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc() && end == digits.data() + digits.size() && value >= MinDrawingSide &&
               value <= MaxDrawingSide;
    };
    if (!side(text.substr(0, x), size.width) || !side(text.substr(x + 1), size.height)) return std::nullopt;
    return size;
}

// Whole milliseconds in the pace's range.
std::optional<int> ParsePace(std::string_view text) {
    int value = 0;
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < CommandLine::MinPace || value > CommandLine::MaxPace) return std::nullopt;
    return value;
}

CommandLine Misuse(std::string problem) {
    CommandLine command;
    command.action = CommandLine::Action::Misuse;
    command.problem = std::move(problem);
    return command;
}

std::string Quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, bool windowMayTakeOthers) {
    CommandLine command;
    bool render = false, help = false, version = false, sized = false, output = false, paced = false;
    std::vector<std::string> unknown;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            command.files.insert(command.files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            command.files.push_back(arg);
            continue;
        }
        // The option's name and its value, given in the same argument or the next.
        const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos) value = arg.substr(equals + 1);
        const bool shortOutput = arg[1] == 'o';  // "-o OUT" or "-oOUT"
        if (shortOutput && arg.size() > 2) value = arg.substr(2);
        const auto takeValue = [&](std::string& into) {
            if (!value && i + 1 < args.size()) value = args[++i];
            if (!value) return false;
            into = *value;
            return true;
        };
        if (name == "-h" || name == "--help") {
            help = true;
        } else if (name == "--version") {
            version = true;
        } else if (name == "--render") {
            if (render) return Misuse("параметр --render указан дважды");
            if (!takeValue(command.design)) return Misuse("после --render нужен файл узора");
            render = true;
        } else if (name == "--output" || shortOutput) {
            if (output) return Misuse("файл рисунка (-o) указан дважды");
            if (!takeValue(command.output)) return Misuse("после -o нужно имя файла рисунка");
            output = true;
        } else if (name == "--size") {
            std::string text;
            if (sized) return Misuse("параметр --size указан дважды");
            if (!takeValue(text)) return Misuse("после --size нужен размер ШxВ");
            command.size = ParseSize(text);
            if (!command.size) {
                return Misuse("размер " + Quoted(text) + " не вида ШxВ с целыми сторонами от " +
                              std::to_string(MinDrawingSide) + " до " + std::to_string(MaxDrawingSide));
            }
            sized = true;
        } else if (name == "--animate" && !value) {
            command.animate = true;
        } else if (name == "--pace") {
            std::string text;
            if (paced) return Misuse("параметр --pace указан дважды");
            if (!takeValue(text)) return Misuse("после --pace нужно время кадра в миллисекундах");
            const std::optional<int> pace = ParsePace(text);
            if (!pace) {
                return Misuse("время кадра " + Quoted(text) + " не целое число миллисекунд от " +
                              std::to_string(CommandLine::MinPace) + " до " + std::to_string(CommandLine::MaxPace));
            }
            command.pace = *pace;
            paced = true;
        } else {
            unknown.push_back(arg);
        }
    }

    if (help) {
        command.action = CommandLine::Action::Help;
    } else if (version) {
        command.action = CommandLine::Action::Version;
    } else if (!unknown.empty() && (render || !windowMayTakeOthers)) {
        return Misuse("неизвестный параметр " + Quoted(unknown.front()));
    } else if (render) {
        if (!output) return Misuse("не указан файл рисунка: -o ФАЙЛ");
        if (!command.files.empty()) return Misuse("лишний параметр " + Quoted(command.files.front()));
        if (paced && !command.animate) return Misuse("--pace применим только вместе с --animate");
        // The format is told by the name's extension, in any case.
        if (command.animate && !AnimationFormatNamedBy(command.output)) {
            return Misuse("файл анимации " + Quoted(command.output) + " должен называться " +
                          AnimationExtensionList("*.", " или "));
        }
        if (!command.animate && !PictureFormatNamedBy(command.output)) {
            return Misuse("файл рисунка " + Quoted(command.output) + " должен называться " +
                          PictureExtensionList("*.", " или "));
        }
        command.action = CommandLine::Action::Render;
    } else if (output || sized || command.animate || paced) {
        const char* option = output ? "-o" : sized ? "--size" : command.animate ? "--animate" : "--pace";
        return Misuse(std::string(option) + " применим только вместе с --render");
    } else if (!windowMayTakeOthers && command.files.size() > 1) {
        return Misuse("окно открывает только один узор, а указано " + std::to_string(command.files.size()));
    }
    return command;
}

std::string HelpText() { return HelpText(UserHelpLanguage()); }

std::string HelpText(HelpLanguage language) {
    if (language == HelpLanguage::English) {
        return "Usage: tarvelina [DESIGN]\n"
               "  or:  tarvelina --render DESIGN -o PICTURE [--size WxH] [--animate [--pace MS]]\n"
               "Draws self-similar curves from templates bent with the mouse.\n"
               "\n"
               "Without arguments, opens the program's window; with a design file (.tarvelina),\n"
               "opens that design in the window.\n"
               "\n"
               "  --render DESIGN        build the design's curve without a window\n"
               "  -o, --output PICTURE   the picture file: " +
               PictureExtensionList(".", " or ") +
               "\n"
               "  --size WxH             the picture's size in pixels (by default the design's)\n"
               "  --animate              an animation of the steps from 0 to the design's: " +
               AnimationExtensionList(".", " or ") +
               "\n"
               "  --pace MS              how long each step shows, in milliseconds (500)\n"
               "  -h, --help             show this help and exit\n"
               "      --version          show the version and exit\n"
               "\n"
               "Exit status: 0 on success, 1 for an error in the design or in writing the picture,\n"
               "2 for wrong options.\n";
    }
    return "Использование: tarvelina [УЗОР]\n"
           "  или:          tarvelina --render УЗОР -o РИСУНОК [--size ШxВ] [--animate [--pace МС]]\n"
           "Рисует самоподобные кривые по шаблонам, изогнутым мышью.\n"
           "\n"
           "Без параметров открывает окно программы; с файлом узора (.tarvelina) открывает\n"
           "в окне этот узор.\n"
           "\n"
           "  --render УЗОР          построить кривую узора без окна и записать рисунок\n"
           "  -o, --output РИСУНОК   файл рисунка: " +
           PictureExtensionList(".", " или ") +
           "\n"
           "  --size ШxВ             размер рисунка в пикселях (по умолчанию из узора)\n"
           "  --animate              анимация шагов от 0 до заданных в узоре: " +
           AnimationExtensionList(".", " или ") +
           "\n"
           "  --pace МС              сколько показывается каждый шаг, в миллисекундах (500)\n"
           "  -h, --help             показать эту справку и выйти\n"
           "      --version          показать версию и выйти\n"
           "\n"
           "Код возврата: 0 при успехе, 1 при ошибке в узоре или при записи рисунка,\n"
           "2 при неверных параметрах.\n";
}

std::string VersionText() {
    return "tarvelina " TARVELINA_VERSION
           "\n"
           "Copyright 2026 The Tarvelina developers.\n"
           "Лицензия MIT: https://opensource.org/licenses/MIT\n";
}
