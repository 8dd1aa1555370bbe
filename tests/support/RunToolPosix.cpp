// RunTool on Linux: posix_spawn rather than QProcess, whose way of starting processes
// qemu-user does not carry out.
#include "ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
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
    // The process id keeps test programs running at once apart, and the counter keeps the runs
    // within one process apart, so their caught output does not mix.
    const std::string caught = (std::filesystem::temp_directory_path() /
                                ("tarvelina-test-" + std::to_string(getpid()) + "-" + std::to_string(++runs)))
                                   .string();
    std::vector<std::string> args;
    for (const QString& arg : command) args.push_back(arg.toStdString());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must be complete before the first is
    // taken: growing it later could move the strings. The same holds for variables and envp below.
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
    // Returns an error number, not -1, on failure. In that case the status stays -1, and an output
    // file that was not created reads as empty and is passed over by the removal.
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        // A signal can interrupt the wait before the child ends; without the retry its status
        // would be lost.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        // A child killed by a signal has no exit status, so it keeps the -1.
        if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = Contents(caught + ".out");
    run.error = Contents(caught + ".err");
    std::filesystem::remove(caught + ".out");
    std::filesystem::remove(caught + ".err");
    return run;
}
