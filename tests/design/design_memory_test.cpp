// Reading a design takes memory in proportion to its file, whatever the file holds where
// the format does not look. This executable counts every allocation of its own, so it
// holds nothing else.
#include "design/DesignFile.h"
#include "wording/DesignProblemText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <new>
#include <string>

namespace {

std::size_t live = 0;
std::size_t peak = 0;

// Each block carries its size before it, so that freeing it can count it off.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Take(std::size_t size) {
    void* block = std::malloc(size + kHeader);
    if (block == nullptr) throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    live += size;
    if (live > peak) peak = live;
    return static_cast<char*>(block) + kHeader;
}

void Give(void* pointer) {
    if (pointer == nullptr) return;
    void* block = static_cast<char*>(pointer) - kHeader;
    live -= *static_cast<std::size_t*>(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
void operator delete(void* pointer) noexcept { Give(pointer); }
void operator delete[](void* pointer) noexcept { Give(pointer); }
void operator delete(void* pointer, std::size_t /*size*/) noexcept { Give(pointer); }
void operator delete[](void* pointer, std::size_t /*size*/) noexcept { Give(pointer); }

namespace {

// A good design whose field `name` holds `value`, grown to just under the size limit by
// repeating `element` inside it.
std::string DesignHolding(const std::string& before, const std::string& element, const std::string& after,
                          const std::string& at = "\"steps\"") {
    std::string text = DesignText(StartDesign());
    const std::size_t room = static_cast<std::size_t>(MaxDesignFileBytes) - text.size() - before.size() - after.size();
    std::string filler;
    filler.reserve(room);
    for (std::size_t i = 0; filler.size() + element.size() + 12 <= room; ++i) {
        std::string next = element;
        if (const std::size_t hole = next.find('#'); hole != std::string::npos)
            next.replace(hole, 1, std::to_string(i));
        filler += next;
    }
    filler.pop_back();  // the last separator
    text.insert(text.find(at), before + filler + after);
    return text;
}

struct Filling {
    const char* name;
    std::string text;
    bool readable;
};

// The peak of memory taken while a 4 MiB file is read, beside the file itself, is a few
// times its size.
TEST(DesignMemory, AFileOfFourMebibytesTakesAFewTimesItsSize) {
    const Filling fillings[] = {
        {"a list of zeros passed over", DesignHolding("\"zeros\": [", "0,", "], "), true},
        {"lists in lists passed over", DesignHolding("\"nested\": [", "[[[0]]],", "], "), true},
        {"an object of distinct names passed over", DesignHolding("\"names\": {", "\"#\":0,", "}, "), true},
        {"names beside the format's own", DesignHolding("", "\"#\":0,", ", "), true},
        {"a list of vertices too long", DesignHolding("", "0,", ",", "[100, 50]"), false},
    };
    for (const Filling& filling : fillings) {
        ASSERT_LE(filling.text.size(), static_cast<std::size_t>(MaxDesignFileBytes)) << filling.name;
        ASSERT_GT(filling.text.size(), static_cast<std::size_t>(MaxDesignFileBytes) - 100) << filling.name;
        const std::size_t before = live;
        peak = live;
        const DesignReading reading = ReadDesignText(filling.text);
        const double ratio = double(peak - before) / double(filling.text.size());
        EXPECT_EQ(reading.design.has_value(), filling.readable)
            << filling.name << ": " << DesignProblemText(reading.problem);
        EXPECT_LE(ratio, 8.0) << filling.name;
        std::cout << filling.name << ": peak " << ratio << " times the file\n";
    }
}

}  // namespace
