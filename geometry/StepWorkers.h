#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// Threads made once, at the first job they share, that share the segments of a
// substitution step with the thread that runs it: a window that never builds starts
// none. Each segment's vertices depend on that segment alone, so the result is the same
// however the segments are shared, and where the threads cannot be made the caller
// computes every part itself. Run allocates nothing after its first job; it returns when
// every part is done, so the caller still waits for the whole step.
class StepWorkers {
public:
    // A job computes the items [begin, end) of whatever context it was given.
    using Job = void (*)(const void* context, std::int32_t begin, std::int32_t end);

    // `helpers` threads besides the caller's; 0 runs every job on the caller alone.
    explicit StepWorkers(int helpers);
    ~StepWorkers();
    StepWorkers(const StepWorkers&) = delete;
    StepWorkers& operator=(const StepWorkers&) = delete;

    // The helpers this process can use: one less than the cores it may run on.
    static int HelpersForThisMachine();

    int Threads() const { return threads_; }
    // Runs job over [first, last) in Threads() equal parts, the caller taking the last.
    void Run(Job job, const void* context, std::int32_t first, std::int32_t last);

private:
    // Makes the helpers unless they are running; false when they cannot be made.
    bool StartHelpers();
    void StopHelpers() noexcept;
    void Serve(int index);

    const int threads_;
    std::vector<std::thread> helpers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    Job job_ = nullptr;
    const void* context_ = nullptr;
    std::int32_t first_ = 0;
    std::int32_t last_ = 0;
    std::uint64_t round_ = 0;  // counts the jobs handed out
    int pending_ = 0;          // helpers still working on the current job
    bool stopping_ = false;
    bool helpersFailed_ = false;
};
