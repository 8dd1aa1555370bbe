#include "ProcessorClaims.h"

#ifdef __linux__

namespace {

// The calling thread's processor where it fits a cpu_set_t, else -1.
int ThisProcessor() {
    const int cpu = sched_getcpu();
    return cpu >= 0 && cpu < CPU_SETSIZE ? cpu : -1;
}

}  // namespace

void ProcessorClaims::Restart() {
    CPU_ZERO(&claimed_);
    if (const int cpu = ThisProcessor(); cpu >= 0) CPU_SET(cpu, &claimed_);
}

ProcessorClaims::Move ProcessorClaims::Claim() {
    Move move;
    const int cpu = ThisProcessor();
    if (cpu < 0) return move;
    if (CPU_ISSET(cpu, &claimed_)) {
        move.wanted_ = true;
        move.taken_ = claimed_;
    } else {
        CPU_SET(cpu, &claimed_);
    }
    return move;
}

void ProcessorClaims::Move::Make() const {
    if (!wanted_) return;
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    cpu_set_t elsewhere;
    CPU_ZERO(&elsewhere);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed) && !CPU_ISSET(cpu, &taken_)) CPU_SET(cpu, &elsewhere);
    }
    if (CPU_COUNT(&elsewhere) == 0) return;  // every processor it may use is taken: it takes turns
    // The kernel moves a thread off a processor it may no longer use at once; the mask it
    // had is given back straight after, which moves nothing.
    if (sched_setaffinity(0, sizeof elsewhere, &elsewhere) == 0) sched_setaffinity(0, sizeof allowed, &allowed);
}

#else

void ProcessorClaims::Restart() {}
ProcessorClaims::Move ProcessorClaims::Claim() { return {}; }
void ProcessorClaims::Move::Make() const {}

#endif
