#pragma once

#ifdef __linux__
#include <sched.h>
#endif

// The processors the threads of one shared job run on, so that each runs on one of its
// own. Some kernels (seen in virtual machines) start a thread, or wake one, on the
// processor of the thread that woke it and leave it there for the whole job with the
// other processors idle: the two then take turns on one, and a job shared in two takes as
// long as on one thread. A helper that finds its processor taken moves to one that is
// not, and may then run anywhere it could before: the kernel's placing is mended once,
// never pinned. Elsewhere than Linux a no-op. The caller serialises every call.
class ProcessorClaims {
public:
    // What a thread found taken: where it should not run, or nothing to do.
    class Move {
    public:
        // Moves the calling thread off the processors it found taken, where it may run on
        // another. Call it without the lock that serialises the claims.
        void Make() const;

    private:
        friend class ProcessorClaims;
#ifdef __linux__
        bool wanted_ = false;
        cpu_set_t taken_{};
#endif
    };

    // A new job, of the calling thread's processor alone.
    void Restart();
    // Claims the calling thread's processor for the job; a thread on one already claimed
    // gets the move off the claimed ones.
    Move Claim();

private:
#ifdef __linux__
    cpu_set_t claimed_{};
#endif
};
