#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// Where a save's bytes go as they are made, so that a large file is written while the rest
// of it is still being made: appended in order, and a part already appended may be
// written over at its own length (a length known only at the end). Each returns 0 or the
// system's error (an errno on Linux).
class SaveWriter {
public:
    virtual int Append(std::span<const std::uint8_t> bytes) = 0;
    virtual int WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) = 0;

protected:
    ~SaveWriter() = default;
};

// Makes a save's bytes into the writer, and returns 0 or the first error the writer gave.
// A save may ask for them more than once (a file made under the same name meanwhile), and
// they must be the same bytes each time.
using SaveContents = std::function<int(SaveWriter&)>;

// The contents made into memory, for a save that needs them whole; false if they wrote
// over bytes not yet appended or gave an error of their own.
bool CollectContents(const SaveContents& contents, std::vector<std::uint8_t>& bytes);
