#pragma once

#include "ProcessorClaims.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// Threads made once, at the first job they share, that share the segments of a
// substitution step with the thread that runs it: a window that never builds starts
// none. Each segment's vertices depend on that segment alone, so the result is the same
// however the segments are shared, and where the threads cannot be made the caller
// computes every piece itself. A job is cut into more pieces than there are threads and
// each thread takes the next piece as it comes free: a thread the system holds back, or
// runs on a slower processor, leaves its share to the others. A helper found on a
// processor another thread of the job has moves off it (ProcessorClaims). Run allocates
// nothing after its first job; it returns when every piece is done, so the caller still
// waits for the whole step.
class StepWorkers {
public:
    // A job computes the items [begin, end) of whatever context it was given, on thread
    // `thread`: 0 for the caller, 1 to Threads() - 1 for the helpers.
    using Job = void (*)(const void* context, std::int32_t begin, std::int32_t end, int thread);

    // `helpers` threads besides the caller's; 0 runs every job on the caller alone.
    explicit StepWorkers(int helpers);
    ~StepWorkers();
    StepWorkers(const StepWorkers&) = delete;
    StepWorkers& operator=(const StepWorkers&) = delete;

    // The helpers this process can use: one less than the cores it may run on.
    static int HelpersForThisMachine();

    int Threads() const { return threads_; }

    // Starts the helpers now rather than at the first job: a run that will surely share
    // its work starts them while it reads its input, and a new thread takes a while to
    // come (in a virtual machine, up to milliseconds).
    void StartHelpersNow() { StartHelpers(); }
    // Lets the helpers end while the caller goes on after its last job (a run writing its
    // file): they are waited for when the workers go, and a later job starts new ones.
    void LetHelpersGo() noexcept;

    // How a job is shared.
    struct Sharing {
        int threads = 0;  // the threads 0 to threads - 1 take pieces (at most Threads(); 0 for all)
        // The caller takes the range's last piece, after every other piece it takes: its
        // share ends where a job over the whole range ends.
        bool callerEndsIt = false;
    };
    // Runs job over [first, last) in pieces, on every thread or as `sharing` says.
    void Run(Job job, const void* context, std::int32_t first, std::int32_t last);
    void Run(Job job, const void* context, std::int32_t first, std::int32_t last, Sharing sharing);

private:
    // Makes the helpers unless they are running; false when they cannot be made.
    bool StartHelpers();
    void StopHelpers() noexcept;
    void Serve(int thread);
    // Runs the job's pieces on `thread` while there are any it may take; the lock held
    // on entry and on return.
    void TakePieces(std::unique_lock<std::mutex>& lock, int thread);
    // The items [PieceStart(p), PieceStart(p + 1)) of the current job.
    std::int32_t PieceStart(std::int32_t piece) const;

    const int threads_;
    std::vector<std::thread> helpers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    // The current job, set by the caller under the lock.
    Job job_ = nullptr;
    const void* context_ = nullptr;
    std::int32_t first_ = 0;
    std::int32_t last_ = 0;
    int jobThreads_ = 0;
    std::int32_t pieces_ = 0;
    std::int32_t shared_ = 0;  // the pieces any thread may take: all, or all but the last
    std::int32_t nextPiece_ = 0;
    std::int32_t unfinished_ = 0;  // pieces not yet done
    std::uint64_t round_ = 0;      // counts the jobs handed out
    bool stopping_ = false;
    bool helpersFailed_ = false;
    ProcessorClaims claims_;  // where the current job's threads run
};
