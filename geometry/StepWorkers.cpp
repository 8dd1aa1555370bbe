#include "StepWorkers.h"

#include "ExtendedPrecision.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

// The part `index` of `parts` equal parts of [first, last).
std::int32_t PartStart(std::int32_t first, std::int32_t last, int index, int parts) {
    return first + static_cast<std::int32_t>(std::int64_t{last - first} * index / parts);
}

}  // namespace

StepWorkers::StepWorkers(int helpers) : threads_(std::max(helpers, 0) + 1) {}

StepWorkers::~StepWorkers() { StopHelpers(); }

bool StepWorkers::StartHelpers() {
    if (helpers_.size() + 1 == static_cast<std::size_t>(threads_)) return true;
    if (!helpersFailed_) {
        try {
            helpers_.reserve(static_cast<std::size_t>(threads_ - 1));
            for (int i = 0; i + 1 < threads_; ++i) helpers_.emplace_back(&StepWorkers::Serve, this, i);
            return true;
        } catch (...) {  // no memory or no thread for them
            StopHelpers();
            helpersFailed_ = true;
        }
    }
    return false;
}

void StepWorkers::StopHelpers() noexcept {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
    helpers_.clear();
    stopping_ = false;
}

int StepWorkers::HelpersForThisMachine() {
    int cores = static_cast<int>(std::thread::hardware_concurrency());
#ifdef __linux__
    // The processors this process may run on (taskset, a container's share), which the
    // machine's count ignores: a helper more than them only waits its turn.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
#endif
    return std::max(cores, 1) - 1;
}

void StepWorkers::Run(Job job, const void* context, std::int32_t first, std::int32_t last) {
    const int parts = Threads();
    if (parts > 1 && !StartHelpers()) {
        // The parts are the same whoever computes them.
        for (int part = 0; part < parts; ++part)
            job(context, PartStart(first, last, part, parts), PartStart(first, last, part + 1, parts));
        return;
    }
    if (parts > 1) {
        {
            const std::lock_guard lock(mutex_);
            job_ = job;
            context_ = context;
            first_ = first;
            last_ = last;
            pending_ = parts - 1;
            ++round_;
        }
        wake_.notify_all();
    }
    job(context, PartStart(first, last, parts - 1, parts), last);
    if (parts == 1) return;
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
}

void StepWorkers::Serve(int index) {
    // The x87 settings are the thread's own: each helper computes as the caller does.
    UseFullExtendedPrecision();
    std::uint64_t seen = 0;
    const int parts = threads_;
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
        if (stopping_) return;
        seen = round_;
        const Job job = job_;
        const void* context = context_;
        const std::int32_t begin = PartStart(first_, last_, index, parts);
        const std::int32_t end = PartStart(first_, last_, index + 1, parts);
        lock.unlock();
        job(context, begin, end);
        lock.lock();
        if (--pending_ == 0) done_.notify_one();
    }
}
