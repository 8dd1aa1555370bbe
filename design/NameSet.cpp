#include "NameSet.h"

#include <functional>

bool NameSet::Insert(std::string_view name) {
    // Kept at most half full, so that a search meets an empty slot soon.
    if ((ends_.size() + 1) * 2 > slots_.size()) Grow();
    const std::size_t slot = SlotOf(name);
    if (slots_[slot] != 0) return false;
    bytes_.append(name);
    ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    slots_[slot] = static_cast<std::uint32_t>(ends_.size());
    return true;
}

std::string_view NameSet::Name(std::uint32_t number) const {
    const std::uint32_t begin = number == 0 ? 0 : ends_[number - 1];
    return std::string_view(bytes_).substr(begin, ends_[number] - begin);
}

// The slot that holds `name`, or the empty one where it would go.
std::size_t NameSet::SlotOf(std::string_view name) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = std::hash<std::string_view>{}(name)&mask;
    while (slots_[slot] != 0 && Name(slots_[slot] - 1) != name) slot = (slot + 1) & mask;
    return slot;
}

void NameSet::Grow() {
    slots_.assign(slots_.empty() ? 8 : slots_.size() * 2, 0);
    for (std::uint32_t number = 0; number < ends_.size(); ++number) slots_[SlotOf(Name(number))] = number + 1;
}
