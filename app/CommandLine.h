#pragma once

#include "HelpLanguage.h"
#include "style/Style.h"

#include <optional>
#include <string>
#include <vector>

// What the program was asked to do by its arguments (argv without the program's name).
// Options as GNU programs take them: "--size WxH" or "--size=WxH", "-o OUT" or "-oOUT",
// and "--" before names that begin with a dash.
struct CommandLine {
    static constexpr int MinPace = 20;  // milliseconds; players show shorter GIF frames slower
    static constexpr int MaxPace = 60000;
    enum class Action {
        Window,   // start the window, opening `files` if any
        Render,   // --render DESIGN -o OUT [--size WxH] [--animate [--pace MS] [--morph=N] | --to-pixel[=1|2|4]]
        Help,     // -h, --help
        Version,  // --version
        Misuse,   // `problem` says what is wrong; exit status 2
    };
    struct Size {
        int width = 0;
        int height = 0;
    };

    // The style's parts --render was given, each in place of the design's own.
    struct StyleOptions {
        std::optional<Rgb> color;
        std::optional<Style> gradient;  // its stops alone
        std::optional<Rgb> background;
        bool transparent = false;
        std::optional<Extended> width;
        bool smooth = false;
    };

    Action action = Action::Window;
    std::string design;
    std::string output;
    std::optional<Size> size;
    bool animate = false;  // the steps from 0 to the design's, one frame each
    int pace = 500;        // milliseconds each frame of an animation shows
    // Frames between one step and the next, each segment bending into its copy; 0: none.
    int morph = 0;
    StyleOptions style;
    // Built to the pixel of the picture: segments replaced past the steps while longer
    // than this many pixels (1, 2 or 4); a PNG only, up to MaxPosterSide a side.
    std::optional<int> toPixel;
    std::vector<std::string> files;
    std::string problem;  // one line, in the command line's language
};

// An option this parser does not know is a misuse, except that, with windowMayTakeOthers
// and no --render, --help or --version, it is left to the window's toolkit (which takes
// -platform, -style and the like): the action stays Window.
// The largest side of a picture built to the pixel, streamed a band at a time.
inline constexpr int MaxPosterSide = 100'000;

CommandLine ParseCommandLine(const std::vector<std::string>& args, bool windowMayTakeOthers);

// The design's style with the options given in place of its parts.
Style StyleWith(Style style, const CommandLine::StyleOptions& options);

// The --help text, in the user's language (see HelpLanguage.h) or in the one given, and
// the --version text in the command line's language (SpeakHelpLanguage), each ending in a
// newline.
std::string HelpText();
std::string HelpText(HelpLanguage language);
std::string VersionText();
