#pragma once

#include "PictureFormat.h"
#include "PictureSink.h"

#include <cerrno>
#include <cstdint>
#include <span>

// A picture as the contents of a save: its format's writer makes the bytes straight into
// the save's writer (files' SaveWriter, whose calls return 0 or the system's error), a
// piece at a time. The window and --render save every picture through this.
template <class SaveWriter>
class PictureIntoSave final : public PictureSink {
public:
    explicit PictureIntoSave(SaveWriter& writer) : writer_(writer) {}
    bool Append(std::span<const std::uint8_t> bytes) override { return (error_ = writer_.Append(bytes)) == 0; }
    bool Fill(std::size_t offset, std::span<const std::uint8_t> bytes) override {
        return (error_ = writer_.WriteAt(offset, bytes)) == 0;
    }
    int Error() const { return error_; }

private:
    SaveWriter& writer_;
    int error_ = 0;
};

// Writes the picture in the format into the save's writer: 0, or the writer's error
// (EIO where the picture could not be made, its writer having met no error of the save's).
template <class SaveWriter>
int WritePictureInto(SaveWriter& writer, const PictureFormatRow& format, const PictureToWrite& picture,
                     StepWorkers* workers) {
    PictureIntoSave<SaveWriter> sink(writer);
    if (format.write(picture, sink, workers)) return 0;
    return sink.Error() != 0 ? sink.Error() : EIO;
}
