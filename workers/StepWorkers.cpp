#include "StepWorkers.h"

#include "numbers/ExtendedPrecision.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

// Pieces a job is cut into for each of its threads: enough that a thread held back or
// slowed leaves little behind, few enough that taking them costs nothing measurable.
constexpr std::int32_t kPiecesPerThread = 8;

// The start of piece `index` of `pieces` equal pieces of [first, last).
std::int32_t PieceOf(std::int32_t first, std::int32_t last, std::int32_t index, std::int32_t pieces) {
    return first + static_cast<std::int32_t>(std::int64_t{last - first} * index / pieces);
}

}  // namespace

StepWorkers::StepWorkers(int helpers) : threads_(std::max(helpers, 0) + 1) {}

StepWorkers::~StepWorkers() { StopHelpers(); }

void StepWorkers::LetHelpersGo() noexcept {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
}

bool StepWorkers::StartHelpers() {
    if (stopping_) StopHelpers();
    if (helpers_.size() + 1 == static_cast<std::size_t>(threads_)) return true;
    if (!helpersFailed_) {
        try {
            helpers_.reserve(static_cast<std::size_t>(threads_ - 1));
            for (int thread = 1; thread < threads_; ++thread) helpers_.emplace_back(&StepWorkers::Serve, this, thread);
            return true;
        } catch (...) {  // no memory or no thread for them
            StopHelpers();
            helpersFailed_ = true;
        }
    }
    return false;
}

void StepWorkers::StopHelpers() noexcept {
    LetHelpersGo();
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

std::int32_t StepWorkers::PieceStart(std::int32_t piece) const { return PieceOf(first_, last_, piece, pieces_); }

void StepWorkers::Run(Job job, const void* context, std::int32_t first, std::int32_t last) {
    Run(job, context, first, last, Sharing{});
}

void StepWorkers::Run(Job job, const void* context, std::int32_t first, std::int32_t last, Sharing sharing) {
    const int threads = sharing.threads == 0 ? threads_ : std::clamp(sharing.threads, 1, threads_);
    const std::int32_t items = std::max(last - first, 0);
    const auto pieces =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(items, 1, std::int64_t{threads} * kPiecesPerThread));
    if (threads == 1 || pieces == 1 || !StartHelpers()) {
        // The pieces are the same whoever computes them.
        for (std::int32_t piece = 0; piece < pieces; ++piece)
            job(context, PieceOf(first, last, piece, pieces), PieceOf(first, last, piece + 1, pieces), 0);
        return;
    }
    std::unique_lock lock(mutex_);
    job_ = job;
    context_ = context;
    first_ = first;
    last_ = last;
    jobThreads_ = threads;
    pieces_ = pieces;
    shared_ = sharing.callerEndsIt ? pieces - 1 : pieces;
    nextPiece_ = 0;
    unfinished_ = pieces;
    ++round_;
    claims_.Restart();
    lock.unlock();
    wake_.notify_all();
    lock.lock();
    TakePieces(lock, 0);
    if (sharing.callerEndsIt) {
        lock.unlock();
        job(context, PieceStart(pieces - 1), last, 0);
        lock.lock();
        --unfinished_;
    }
    done_.wait(lock, [this] { return unfinished_ == 0; });
}

void StepWorkers::TakePieces(std::unique_lock<std::mutex>& lock, int thread) {
    while (nextPiece_ < shared_) {
        const std::int32_t piece = nextPiece_++;
        const Job job = job_;
        const void* context = context_;
        const std::int32_t begin = PieceStart(piece);
        const std::int32_t end = PieceStart(piece + 1);
        lock.unlock();
        job(context, begin, end, thread);
        lock.lock();
        if (--unfinished_ == 0) done_.notify_one();
    }
}

void StepWorkers::Serve(int thread) {
    // The x87 settings are the thread's own: each helper computes as the caller does.
    UseFullExtendedPrecision();
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
        if (stopping_) return;
        seen = round_;
        if (thread >= jobThreads_ || nextPiece_ >= shared_) continue;  // not this job's, or nothing left
        const ProcessorClaims::Move move = claims_.Claim();
        lock.unlock();
        move.Make();
        lock.lock();
        TakePieces(lock, thread);
    }
}
