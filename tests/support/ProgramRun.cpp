#include "ProgramRun.h"

#include <QImage>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string Contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

ToolRun RunTool(const QStringList& command, bool noDisplay) {
    static int runs = 0;
    const std::string caught = (std::filesystem::temp_directory_path() /
                                ("tarvelina-test-" + std::to_string(getpid()) + "-" + std::to_string(++runs)))
                                   .string();
    std::vector<std::string> args;
    for (const QString& arg : command) args.push_back(arg.toStdString());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view text(*variable);
        if (noDisplay && (text.starts_with("DISPLAY=") || text.starts_with("WAYLAND_DISPLAY=") ||
                          text.starts_with("QT_QPA_PLATFORM=")))
            continue;
        variables.emplace_back(text);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (caught + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (caught + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    ToolRun run;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = Contents(caught + ".out");
    run.error = Contents(caught + ".err");
    std::filesystem::remove(caught + ".out");
    std::filesystem::remove(caught + ".err");
    return run;
}

ProgramRun RunProgram(const QStringList& args, bool noDisplay) {
    // The cross-build's emulator comes first, as CMake lists it.
    QStringList command = QString::fromUtf8(TARVELINA_EMULATOR).split(u';', Qt::SkipEmptyParts);
    command << QString::fromUtf8(TARVELINA_PROGRAM) << args;
    const ToolRun tool = RunTool(command, noDisplay);
    return {tool.status, QString::fromStdString(tool.out), QString::fromStdString(tool.error)};
}

std::optional<raster::Bitmap> ReadPicture(const std::filesystem::path& file) {
    const QImage image(QString::fromStdString(file.string()));
    if (image.isNull()) return std::nullopt;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    raster::Bitmap bitmap(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) bitmap.View().At(x, y) = static_cast<raster::Color>(rgb.pixel(x, y));
    return bitmap;
}

::testing::AssertionResult SvgDrawsAlongTheLines(const std::filesystem::path& svg, const raster::Bitmap& bitmap,
                                                 long& differing, const raster::Bitmap* lines) {
    const raster::Bitmap& near = lines != nullptr ? *lines : bitmap;
    const QString path = QString::fromStdString(svg.string());
    const ToolRun xmllint =
        RunTool({QStringLiteral("xmllint"), QStringLiteral("--noout"), QStringLiteral("--huge"), path});
    if (xmllint.status != 0) return ::testing::AssertionFailure() << "xmllint refuses " << svg << ": " << xmllint.error;
    const QString png = path + QStringLiteral(".rsvg.png");
    const ToolRun rsvg =
        RunTool({QStringLiteral("rsvg-convert"), QStringLiteral("--unlimited"), QStringLiteral("-o"), png, path});
    if (rsvg.status != 0)
        return ::testing::AssertionFailure() << "rsvg-convert cannot draw " << svg << ": " << rsvg.error;
    const std::optional<raster::Bitmap> drawn = ReadPicture(png.toStdString());
    if (!drawn) return ::testing::AssertionFailure() << "rsvg-convert wrote no picture for " << svg;
    if (drawn->Width() != bitmap.Width() || drawn->Height() != bitmap.Height())
        return ::testing::AssertionFailure() << "drawn at " << drawn->Width() << "x" << drawn->Height() << ", not "
                                             << bitmap.Width() << "x" << bitmap.Height();
    const auto nearBlack = [&](int x, int y) {
        for (int v = std::max(y - 1, 0); v <= std::min(y + 1, near.Height() - 1); ++v)
            for (int u = std::max(x - 1, 0); u <= std::min(x + 1, near.Width() - 1); ++u)
                if (near.Pixel(u, v) == raster::Color::Black) return true;
        return false;
    };
    differing = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (drawn->Pixel(x, y) == bitmap.Pixel(x, y)) continue;
            ++differing;
            if (!nearBlack(x, y))
                return ::testing::AssertionFailure()
                       << svg << " drawn differs at (" << x << ", " << y << "), away from the lines";
        }
    }
    return ::testing::AssertionSuccess();
}
