/*
 * Turns the argument list into one CommandLine, and supplies the style merge and the help and
 * version texts that go with it. ParseCommandLine walks the arguments once, handing values to the
 * small parsers above it, which answer nullopt for anything malformed or out of range. A bad value
 * ends the parse at once through Misuse, while rules about which options go together wait until
 * the whole list is read, so the order of options does not matter to them. StyleWith is applied
 * later, when the design's own style is known. Messages are made in the language current at the
 * time of parsing.
 */
#include "CommandLine.h"

#include "building/GrowthFrames.h"
#include "design/DesignFile.h"
#include "numbers/ExactDecimal.h"
#include "pictures/PictureFormat.h"
#include "style/ColorText.h"
#include "wording/Words.h"

#include <charconv>
#include <string_view>

namespace {

// "WxH" with both sides whole numbers from MinDrawingSide to `largest`.
std::optional<CommandLine::Size> ParseSize(std::string_view text, int largest) {
    // Splits at the first x, so a second one stays in the height and spoils it: "640x480x2" gives
    // the sides "640" and "480x2", and the latter is refused.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    CommandLine::Size size;
    const auto side = [largest](std::string_view digits, int& value) {
        // from_chars would accept a minus sign, so the first character must be a digit. The test
        // for empty comes first because front() needs a character; "640x" stops here.
        if (digits.empty() || digits.front() < '0' || digits.front() > '9') return false;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Parsing must end exactly at the last digit, and a number too large for int arrives as an
        // error, not as a wrapped value. Both are checked before the range is.
        return error == std::errc() && end == digits.data() + digits.size() && value >= MinDrawingSide &&
               value <= largest;
    };
    if (!side(text.substr(0, x), size.width) || !side(text.substr(x + 1), size.height)) return std::nullopt;
    return size;
}

// A whole number in [minimum, maximum], in decimal digits alone.
std::optional<int> ParseWhole(std::string_view text, int minimum, int maximum) {
    int value = 0;
    // Refuses an empty text, a sign and leading space before from_chars sees them. Leading zeros
    // pass: "040" reads as 40.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "40ms" parses as 40 but leaves end at the m, so it is refused here, as is a number that
    // overflows int.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < minimum || value > maximum) return std::nullopt;
    return value;
}

// Whole milliseconds in the pace's range.
std::optional<int> ParsePace(std::string_view text) {
    return ParseWhole(text, CommandLine::MinPace, CommandLine::MaxPace);
}

// A decimal in [minimum, maximum], read correctly rounded as a design file's numbers are.
std::optional<Extended> ParseDecimal(std::string_view text, int minimum, int maximum) {
    const std::optional<ExtendedBits> bits = ExtendedBitsFromDecimal(text);
    if (!bits) return std::nullopt;
    const Extended value = ExtendedFromBits(bits->signExponent, bits->significand);
    // Written as a negation of both bounds holding, so that a value for which either comparison is
    // not true is refused too. The bounds themselves are allowed.
    if (!(value >= Extended(minimum) && value <= Extended(maximum))) return std::nullopt;
    return value;
}

// "COLOUR,COLOUR,..." at even places from 0 to 1, or "COLOUR@PLACE,..." at the places
// given, rising from 0 to 1.
std::optional<Style> ParseGradient(std::string_view text) {
    Style style;
    style.lines = Style::Lines::Gradient;
    std::vector<std::string_view> parts;
    // Cuts the text at each comma and keeps empty parts: "A,B," gives "A", "B" and "", and an
    // empty text gives one empty part. The views point into text, which outlives them here.
    for (std::size_t from = 0;;) {
        const std::size_t comma = text.find(',', from);
        parts.push_back(text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    // The count is checked before any stop is written by index below. The even spacing divides by
    // the count less one, so MinStops must stay at 2 or more.
    if (parts.size() < Style::MinStops || parts.size() > Style::MaxStops) return std::nullopt;
    style.stopCount = static_cast<std::int32_t>(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t at = parts[i].find('@');
        // Without an @, at is npos and substr takes the whole part as the colour.
        const std::optional<Rgb> color = ParseColor(parts[i].substr(0, at));
        if (!color) return std::nullopt;
        ColorStop& stop = style.stops[i];
        stop.color = *color;
        if (at == std::string_view::npos) {
            // The index over the last index: three colours land at 0/2, 1/2 and 2/2, that is 0,
            // 0.5 and 1. The index is made Extended first, so the division is not done in whole
            // numbers.
            stop.at = Extended(static_cast<std::int32_t>(i)) / static_cast<std::int32_t>(parts.size() - 1);
        } else {
            const std::optional<Extended> place = ParseDecimal(parts[i].substr(at + 1), 0, 1);
            if (!place || (i > 0 && *place < style.stops[i - 1].at)) return std::nullopt;
            stop.at = *place;
        }
    }
    return style;
}

// Starts from a fresh command, so nothing read before the mistake reaches the caller, only the
// action and the message.
CommandLine Misuse(std::string problem) {
    CommandLine command;
    command.action = CommandLine::Action::Misuse;
    command.problem = std::move(problem);
    return command;
}

// The quotation marks pass through Translated as well, so they can differ by language.
std::string Quoted(std::string_view text) { return Filled(Translated("CommandLine", "«%1»"), {text}); }

// The limit is a parameter because it depends on the kind of picture: MaxDrawingSide for a
// drawing, MaxPosterSide for one built to the pixel.
CommandLine BadSize(std::string_view text, int largest) {
    return Misuse(Filled(Translated("CommandLine", "размер %1 не вида ШxВ с целыми сторонами от %2 до %3"),
                         {Quoted(text), std::to_string(MinDrawingSide), std::to_string(largest)}));
}

}  // namespace

// The flags record that an option was given, which its stored value cannot always tell:
// "--render=" leaves design empty and yet counts as given. They serve both to refuse a repeated
// option and to check combinations after the loop.
CommandLine ParseCommandLine(const std::vector<std::string>& args, bool windowMayTakeOthers) {
    CommandLine command;
    bool render = false, help = false, version = false, sized = false, output = false, paced = false;
    bool styled = false;
    std::string sizeText;
    std::vector<std::string> unknown;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // Everything after "--" is a file name, even if it begins with a dash, and the loop
            // ends without looking at it.
            command.files.insert(command.files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        // An empty argument and a lone "-" count as file names. The length test also makes arg[1]
        // valid further down.
        if (arg.size() < 2 || arg[0] != '-') {
            command.files.push_back(arg);
            continue;
        }
        // The option's name and its value, given in the same argument or the next.
        const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        // Only an argument with two dashes is split at "=": "--size=640x480" gives the name
        // "--size", while "-oa=b.png" stays whole, so the file name keeps its "=". With npos,
        // substr copies the entire argument.
        const std::string name = arg.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos) value = arg.substr(equals + 1);
        const bool shortOutput = arg[1] == 'o';  // "-o OUT" or "-oOUT"
        // Cuts off the two characters of "-o". An argument of just "-o" leaves value unset, and
        // takeValue then looks to the next one.
        if (shortOutput && arg.size() > 2) value = arg.substr(2);
        // Prefers a value joined to the option, and otherwise consumes the next argument by moving
        // the loop's own index, so that it is not read again as an option or a file. The next
        // argument is taken whatever it looks like: "--render --help" names a design "--help". A
        // joined but empty value counts as given, and fails only if the no-value test is replaced
        // by a check of its content.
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
            if (render) return Misuse(Translated("CommandLine", "параметр --render указан дважды"));
            if (!takeValue(command.design)) return Misuse(Translated("CommandLine", "после --render нужен файл узора"));
            render = true;
        } else if (name == "--output" || shortOutput) {
            if (output) return Misuse(Translated("CommandLine", "файл рисунка (-o) указан дважды"));
            if (!takeValue(command.output))
                return Misuse(Translated("CommandLine", "после -o нужно имя файла рисунка"));
            output = true;
        } else if (name == "--size") {
            if (sized) return Misuse(Translated("CommandLine", "параметр --size указан дважды"));
            if (!takeValue(sizeText)) return Misuse(Translated("CommandLine", "после --size нужен размер ШxВ"));
            // A picture built to the pixel is streamed, and may be larger than a drawing
            // area; whether it is one is known at the end.
            command.size = ParseSize(sizeText, MaxPosterSide);
            if (!command.size) return BadSize(sizeText, command.toPixel ? MaxPosterSide : MaxDrawingSide);
            sized = true;
        } else if (name == "--animate" && !value) {
            // Reached only without a joined value; "--animate=5" falls through to the unknown
            // options.
            command.animate = true;
        } else if (name == "--pace") {
            std::string text;
            // Checked before takeValue, so a second --pace is reported as repeated even when its
            // value is absent or malformed.
            if (paced) return Misuse(Translated("CommandLine", "параметр --pace указан дважды"));
            if (!takeValue(text))
                return Misuse(Translated("CommandLine", "после --pace нужно время кадра в миллисекундах"));
            const std::optional<int> pace = ParsePace(text);
            if (!pace) {
                return Misuse(
                    Filled(Translated("CommandLine", "время кадра %1 не целое число миллисекунд от %2 до %3"),
                           {Quoted(text), std::to_string(CommandLine::MinPace), std::to_string(CommandLine::MaxPace)}));
            }
            command.pace = *pace;
            paced = true;
        } else if (name == "--morph") {
            // Its value only after "=", as --to-pixel's.
            if (command.morph != 0) return Misuse(Translated("CommandLine", "параметр --morph указан дважды"));
            // A bare --morph is refused like a bad number, with an empty quotation in the message.
            // Zero is outside the range, which lets morph == 0 stand for "not given" in the test
            // above and in the checks after the loop.
            const std::optional<int> frames = value ? ParseWhole(*value, 1, GrowthFrames::MaxBetween) : std::nullopt;
            if (!frames) {
                return Misuse(Filled(Translated("CommandLine", "число кадров --morph %1 не целое от 1 до %2"),
                                     {Quoted(value.value_or("")), std::to_string(GrowthFrames::MaxBetween)}));
            }
            command.morph = *frames;
        } else if (name == "--color" || name == "--gradient" || name == "--background" || name == "--line-width") {
            // These four options share the taking of a value. Unlike --size or --pace they may be
            // repeated, and the last one given wins.
            std::string text;
            if (!takeValue(text)) return Misuse(Filled(Translated("CommandLine", "после %1 нужно значение"), {name}));
            CommandLine::StyleOptions& style = command.style;
            if (name == "--color") {
                style.color = ParseColor(text);
                if (!style.color)
                    return Misuse(Filled(Translated("CommandLine", "цвет %1 не вида #rrggbb"), {Quoted(text)}));
            } else if (name == "--gradient") {
                style.gradient = ParseGradient(text);
                if (!style.gradient) {
                    return Misuse(Filled(Translated("CommandLine",
                                                    "переход %1 не вида ЦВЕТ,ЦВЕТ[,…] или ЦВЕТ@МЕСТО,… от 2 до %2 "
                                                    "цветов, места от 0 до 1 по порядку"),
                                         {Quoted(text), std::to_string(Style::MaxStops)}));
                }
            } else if (name == "--background") {
                // Assigned on each --background, so a later colour cancels an earlier
                // "transparent". The white put in for "transparent" keeps the optional filled,
                // which is what makes StyleWith apply the flag.
                style.transparent = text == "transparent";
                style.background = style.transparent ? std::optional<Rgb>(kWhiteRgb) : ParseColor(text);
                if (!style.background)
                    return Misuse(
                        Filled(Translated("CommandLine", "фон %1 не вида #rrggbb и не transparent"), {Quoted(text)}));
            } else {
                style.width = ParseDecimal(text, Style::MinWidth, Style::MaxWidth);
                if (!style.width) {
                    return Misuse(
                        Filled(Translated("CommandLine", "толщина линий %1 не число от %2 до %3"),
                               {Quoted(text), std::to_string(Style::MinWidth), std::to_string(Style::MaxWidth)}));
                }
            }
            styled = true;
        } else if (name == "--smooth") {
            command.style.smooth = true;
            styled = true;
        } else if (name == "--to-pixel") {
            // Its value only after "=": a name after it is never taken for one.
            if (command.toPixel) return Misuse(Translated("CommandLine", "параметр --to-pixel указан дважды"));
            const std::string threshold = value.value_or("1");
            if (threshold != "1" && threshold != "2" && threshold != "4")
                return Misuse(Filled(Translated("CommandLine", "порог --to-pixel %1 не 1, 2 или 4 пикселя"),
                                     {Quoted(threshold)}));
            // The text is known to be one of three single digits here, so subtracting '0' gives
            // its value: "4" becomes 4. Something like "04" was refused by the comparison of the
            // whole text.
            command.toPixel = threshold[0] - '0';
        } else {
            // Kept for after the loop, since --render, --help or --version may still follow. A
            // separate value after such an option is not known to be one and goes to files:
            // "-platform xcb" leaves "xcb" there.
            unknown.push_back(arg);
        }
    }

    // The loop accepted sides up to MaxPosterSide, because --to-pixel might come later. Now that
    // it is known to be absent, the text is parsed again with the drawing's limit. This comes
    // before the test for help, so too large a size is a misuse even beside --help.
    if (sized && !command.toPixel && !ParseSize(sizeText, MaxDrawingSide)) return BadSize(sizeText, MaxDrawingSide);
    if (help) {
        // Help wins over version, and both win over unknown options and the combination checks
        // below.
        command.action = CommandLine::Action::Help;
    } else if (version) {
        command.action = CommandLine::Action::Version;
    } else if (!unknown.empty() && (render || !windowMayTakeOthers)) {
        // Names the first unknown option only. When the window may take others, they are let
        // through without a mark in the result, so the caller needs the original arguments to pass
        // them on.
        return Misuse(Filled(Translated("CommandLine", "неизвестный параметр %1"), {Quoted(unknown.front())}));
    } else if (render) {
        if (!output) return Misuse(Translated("CommandLine", "не указан файл рисунка: -o ФАЙЛ"));
        // Both would set the kind of lines, and StyleWith would let the gradient win unnoticed.
        if (command.style.color && command.style.gradient)
            return Misuse(Translated("CommandLine", "--color и --gradient вместе не применимы"));
        // With --render the design comes from the option's value, so any free-standing name is
        // left over: in "--render a b -o c.png" it is b.
        if (!command.files.empty())
            return Misuse(Filled(Translated("CommandLine", "лишний параметр %1"), {Quoted(command.files.front())}));
        if (command.toPixel && command.animate)
            return Misuse(Translated("CommandLine", "--to-pixel и --animate вместе не применимы"));
        // Tests the flag and not pace, which holds 500 when the option was not given.
        if (paced && !command.animate)
            return Misuse(Translated("CommandLine", "--pace применим только вместе с --animate"));
        if (command.morph != 0 && !command.animate)
            return Misuse(Translated("CommandLine", "--morph применим только вместе с --animate"));
        // The format is told by the name's extension, in any case.
        if (command.animate && !AnimationFormatNamedBy(command.output)) {
            // RenderDesign looks the format up again from the same name, so a name that answers to
            // no format has to be stopped here. Animations and still pictures are looked up
            // separately, as their lists of extensions differ.
            return Misuse(
                Filled(Translated("CommandLine", "файл анимации %1 должен называться %2"),
                       {Quoted(command.output), AnimationExtensionList("*.", Translated("CommandLine", " или "))}));
        }
        if (!command.animate && !PictureFormatNamedBy(command.output)) {
            return Misuse(
                Filled(Translated("CommandLine", "файл рисунка %1 должен называться %2"),
                       {Quoted(command.output), PictureExtensionList("*.", Translated("CommandLine", " или "))}));
        }
        // A still picture's format was found just above, and --animate is already excluded, so the
        // lookup holds a value when it is compared.
        if (command.toPixel && PictureFormatNamedBy(command.output) != PictureFormat::Png)
            return Misuse(Translated("CommandLine", "с --to-pixel рисунок записывается только в PNG: *.png"));
        // Set last, after each check has passed; a Render command is therefore complete when it
        // reaches RenderDesign.
        command.action = CommandLine::Action::Render;
    } else if (output || sized || command.animate || paced || command.morph != 0 || command.toPixel) {
        // One option is named even if several were given, by this order and not by the order
        // typed: "--pace 40 --animate" reports --animate. The last branch relies on the condition
        // above, which leaves only --to-pixel. A new option needs a place in both.
        const char* option = output               ? "-o"
                             : sized              ? "--size"
                             : command.animate    ? "--animate"
                             : paced              ? "--pace"
                             : command.morph != 0 ? "--morph"
                                                  : "--to-pixel";
        return Misuse(Filled(Translated("CommandLine", "%1 применим только вместе с --render"), {option}));
    } else if (styled) {
        return Misuse(Translated("CommandLine", "оформление линий применимо только вместе с --render"));
    } else if (!windowMayTakeOthers && command.files.size() > 1) {
        // Skipped when the window may take others, because files may then also hold values of
        // options unknown here.
        return Misuse(Filled(Translated("CommandLine", "окно открывает только один узор, а указано %1"),
                             {std::to_string(command.files.size())}));
    }
    // With no branch taken, action is still Window from its initializer, and files holds what to
    // open.
    return command;
}

// Works on its own copy of the design's style and replaces only what was given. A colour or
// gradient also switches the kind of lines, since the new value would otherwise not be the one in
// use.
Style StyleWith(Style style, const CommandLine::StyleOptions& options) {
    if (options.color) {
        style.lines = Style::Lines::Solid;
        style.color = *options.color;
    }
    if (options.gradient) {
        style.lines = Style::Lines::Gradient;
        // Only the stops and their count are copied. The rest of options.gradient holds defaults
        // from ParseGradient, and assigning it whole would wipe the design's width, background and
        // smoothing.
        style.stopCount = options.gradient->stopCount;
        style.stops = options.gradient->stops;
    }
    if (options.background) {
        // Flag and colour go together, so that --background with a colour also ends the
        // transparency of a design that had it.
        style.transparent = options.transparent;
        style.background = *options.background;
    }
    if (options.width) style.width = *options.width;
    // Can only turn smoothing on; a design that is already smooth stays so without the option.
    if (options.smooth) style.smooth = true;
    return style;
}

std::string HelpText() { return HelpText(UserHelpLanguage()); }

// --help's two texts stand side by side, as the manual pages do, not in the catalogues
// (catalogues: own texts begin).
std::string HelpText(HelpLanguage language) {
    if (language == HelpLanguage::English) {
        // The extension lists are built by the same functions that serve the error messages, but
        // the numbers are typed out: 500 repeats CommandLine::pace and 100000 repeats
        // MaxPosterSide. A change to such a value or to an option has to be made here and in the
        // Russian text below.
        return "Usage: tarvelina [DESIGN]\n"
               "  or:  tarvelina --render DESIGN -o PICTURE [--size WxH]\n"
               "                 [--animate [--pace MS] [--morph=N]] [STYLE OPTIONS]\n"
               "       tarvelina --render DESIGN -o PICTURE.png [--size WxH] --to-pixel[=N]\n"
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
               "  --pace MS              how long each frame shows, in milliseconds (500)\n"
               "  --morph=N              N frames (1 to 100) between a step and the next, in which\n"
               "                         each segment bends into its copy\n"
               "  --color #RRGGBB        the lines' colour, in place of the design's style\n"
               "  --gradient C1,C2[,...] colours along the curve, evenly placed, or C@PLACE,...\n"
               "                         at places from 0 (its start) to 1 (its end)\n"
               "  --background COLOUR    the ground: #RRGGBB, or transparent (PNG and SVG)\n"
               "  --line-width W         the lines' width in pixels, 1 to 20\n"
               "  --smooth               smoothed lines\n"
               "  --to-pixel[=N]         build the curve to the picture's pixel: segments longer\n"
               "                         than N pixels (1, 2 or 4; 1 by default) are replaced\n"
               "                         again, past the steps and the 1,000,000 limit; PNG only,\n"
               "                         up to 100000x100000\n"
               "  -h, --help             show this help and exit\n"
               "      --version          show the version and exit\n"
               "\n"
               "Exit status: 0 on success, 1 for an error in the design or in writing the picture,\n"
               "2 for wrong options.\n";
    }
    return "Использование: tarvelina [УЗОР]\n"
           "  или:          tarvelina --render УЗОР -o РИСУНОК [--size ШxВ]\n"
           "                          [--animate [--pace МС] [--morph=N]] [ОФОРМЛЕНИЕ]\n"
           "                tarvelina --render УЗОР -o РИСУНОК.png [--size ШxВ] --to-pixel[=N]\n"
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
           "  --pace МС              сколько показывается каждый кадр, в миллисекундах (500)\n"
           "  --morph=N              N кадров (от 1 до 100) между шагом и следующим, в которых\n"
           "                         каждый отрезок изгибается в свою копию\n"
           "  --color #RRGGBB        цвет линий вместо оформления узора\n"
           "  --gradient Ц1,Ц2[,…]   цвета вдоль кривой, поровну, или Ц@МЕСТО,… на местах\n"
           "                         от 0 (начало кривой) до 1 (её конец)\n"
           "  --background ЦВЕТ      фон: #RRGGBB или transparent (PNG и SVG)\n"
           "  --line-width Т         толщина линий в пикселях, от 1 до 20\n"
           "  --smooth               сглаженные линии\n"
           "  --to-pixel[=N]         строить кривую до пикселя рисунка: отрезки длиннее N\n"
           "                         пикселей (1, 2 или 4; по умолчанию 1) заменяются дальше,\n"
           "                         сверх шагов и предела в 1 000 000; только PNG, до 100000x100000\n"
           "  -h, --help             показать эту справку и выйти\n"
           "      --version          показать версию и выйти\n"
           "\n"
           "Код возврата: 0 при успехе, 1 при ошибке в узоре или при записи рисунка,\n"
           "2 при неверных параметрах.\n";
}

// (catalogues: own texts end)

std::string VersionText() {
    // The version macro must expand to a string literal, since it is joined to its neighbours at
    // compile time. Only the licence line goes through Translated.
    return "tarvelina " TARVELINA_VERSION
           "\n"
           "Copyright 2026 The Tarvelina developers.\n" +
           Translated("CommandLine", "Лицензия MIT: https://opensource.org/licenses/MIT") + "\n";
}
