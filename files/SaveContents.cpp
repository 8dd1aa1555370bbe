/*
 * Runs a save's contents against a writer that gathers them in memory, and reduces their error
 * code to true or false.
 */
#include "SaveContents.h"

#include <algorithm>

namespace {

class Collector final : public SaveWriter {
public:
    explicit Collector(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    int Append(std::span<const std::uint8_t> bytes) override {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return 0;
    }
    int WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        // The offset is tested first so that the subtraction cannot wrap. With 10 bytes held, 4
        // fit at offset 6 but not at 7.
        if (offset > bytes_.size() || bytes.size() > bytes_.size() - offset) return 1;
        std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
        return 0;
    }

private:
    std::vector<std::uint8_t>& bytes_;
};

}  // namespace

// On false, `bytes` may hold a part of the contents.
bool CollectContents(const SaveContents& contents, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    Collector collector(bytes);
    return contents(collector) == 0;
}
