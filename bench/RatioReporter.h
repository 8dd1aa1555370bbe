#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Prints the cases as usual, then each one's real time as a ratio to that of the case
// named `base`, all from this one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::string base) : base_(std::move(base)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double base = times_[base_];
        if (base <= 0) return;
        std::printf("\nratios to %s, this run:\n", base_.c_str());
        for (const auto& [name, time] : times_) std::printf("  %-20s %6.2f\n", name.c_str(), time / base);
    }

private:
    std::string base_;
    std::map<std::string, double> times_;
};
