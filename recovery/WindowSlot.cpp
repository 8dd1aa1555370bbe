/*
 * Picks a window's number by trying each from 0 up, and moves the hold on it between objects. The
 * locking itself is done by each platform's own functions. At most one object owns a given lock,
 * and the last owner gives it up when destroyed or assigned over.
 */
#include "WindowSlot.h"

#include <utility>

namespace {

constexpr int kMostWindows = 1000;

}  // namespace

std::optional<WindowSlot> WindowSlot::Take(const std::string& folder, KeepingProblem* problem) {
    for (int number = 0; number < kMostWindows; ++number) {
        // After a success `problem` holds no fault: it is either untouched or was last set to
        // None.
        if (std::optional<WindowSlot> slot = TakeNumber(folder, number)) return slot;
        if (problem != nullptr) {
            // A number another window holds is no fault; one whose lock cannot be made
            // at all (a read-only folder, a file in the folder's place) ends the search.
            *problem = LockProblem(folder, number);
            if (problem->kind != KeepingProblem::Kind::None) return std::nullopt;
        }
    }
    if (problem != nullptr) *problem = {KeepingProblem::Kind::EveryNumberTaken, 0, {}, kMostWindows};
    return std::nullopt;
}

std::string WindowSlot::RecoveryPathOf(const std::string& folder, int number) {
    return folder + "/window-" + std::to_string(number) + ".tarvelina";
}

WindowSlot::WindowSlot(std::string folder, int number, std::intptr_t lock)
    : folder_(std::move(folder)), number_(number), lock_(lock) {}

// The source is left with -1 for both, so its destructor closes nothing.
WindowSlot::WindowSlot(WindowSlot&& other) noexcept
    : folder_(std::move(other.folder_)),
      number_(other.number_),
      lock_(std::exchange(other.lock_, -1)),
      work_(std::exchange(other.work_, -1)) {}

WindowSlot& WindowSlot::operator=(WindowSlot&& other) noexcept {
    if (this != &other) {
        // The number held so far is let go first; overwriting its handles would leave it locked
        // until the process ends.
        Release();
        folder_ = std::move(other.folder_);
        number_ = other.number_;
        lock_ = std::exchange(other.lock_, -1);
        work_ = std::exchange(other.work_, -1);
    }
    return *this;
}

WindowSlot::~WindowSlot() { Release(); }
