/*
 * Reads a drawing script line by line and carries out each command at once on a canvas that draws
 * into the result's own bitmap, so the picture is complete when the last line has been read. A
 * canvas line has to come before any drawing. Commands and colours it cannot read throw, while a
 * file that turns out to be no canvas script gives nothing.
 */
#include "CanvasScript.h"

#include "raster/Canvas.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

raster::Color ColorNamed(const std::string& name) {
    if (name == "black") return raster::Color::Black;
    if (name == "white") return raster::Color::White;
    throw std::runtime_error("unknown colour " + name);
}

}  // namespace

std::optional<CanvasScriptResult> RunCanvasScript(const std::filesystem::path& script) {
    std::ifstream in(script);
    CanvasScriptResult result;
    std::unique_ptr<raster::Canvas> canvas;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string command;
        // A blank line holds no word, so the extraction fails and the line is passed over.
        if (!(words >> command) || command[0] == '#') continue;
        if (command == "kind") return std::nullopt;
        if (command == "canvas") {
            int width = 0, height = 0;
            words >> width >> height;
            result.picture = raster::Bitmap(width, height);
            canvas = std::make_unique<raster::Canvas>(result.picture);
            continue;
        }
        if (!canvas) throw std::runtime_error(script.string() + ": drawing before the canvas line");
        long long a = 0, b = 0, c = 0, d = 0;
        std::string name;
        // Reading the arguments is part of each condition, so "lineto 5" fails at its second
        // number and falls through to the final throw, just as an unknown command does.
        if (command == "pen" && words >> name) {
            canvas->SetPenColor(ColorNamed(name));
        } else if (command == "brush" && words >> name) {
            canvas->SetBrushColor(ColorNamed(name));
        } else if (command == "moveto" && words >> a >> b) {
            canvas->MoveTo(a, b);
        } else if (command == "lineto" && words >> a >> b) {
            canvas->LineTo(a, b);
        } else if (command == "ellipse" && words >> a >> b >> c >> d) {
            canvas->Ellipse(int(a), int(b), int(c), int(d));
        } else if (command == "rectangle" && words >> a >> b >> c >> d) {
            canvas->Rectangle(int(a), int(b), int(c), int(d));
        } else if (command == "save" && words >> result.savedAs) {
        } else {
            throw std::runtime_error(script.string() + ": cannot read \"" + line + "\"");
        }
    }
    // A file that could not be opened also ends here, as its first getline fails.
    if (!canvas) return std::nullopt;
    return result;
}
