#pragma once

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

// Probes of start-up for startup.sh.

// The process's resident set in kB, from /proc/self/status (0 where that is missing).
inline long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Milliseconds since the moment in LAUNCHED_AT_NS (nanoseconds since the epoch, set by
// whoever started this process), or -1 without it.
inline double MillisecondsSinceLaunch() {
    const char* launched = std::getenv("LAUNCHED_AT_NS");
    if (launched == nullptr) return -1;
    const auto now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
    return static_cast<double>(now.count() - std::stoll(launched)) / 1e6;
}
