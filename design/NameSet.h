#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The member names of one JSON object, to tell a repeated name at once however many
// there are, in little more memory than the names take in the file: the names one after
// another, and an open-addressed table of their numbers. Up to 4 GiB of names.
class NameSet {
public:
    // Adds `name`; false if it is there already.
    bool Insert(std::string_view name);

private:
    std::string_view Name(std::uint32_t number) const;
    std::size_t SlotOf(std::string_view name) const;
    void Grow();

    std::string bytes_;                 // every name, one after another
    std::vector<std::uint32_t> ends_;   // where each name ends in bytes_
    std::vector<std::uint32_t> slots_;  // a name's number + 1, or 0 for an empty slot
};
