#pragma once
// Where mixed sound goes: a sound device, a file, nowhere.

#include <cstddef>
#include <cstdint>

#include "platform/core/result.h"

namespace platform {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    /// Takes `frames` sample frames of 16-bit stereo (left, right, ...).
    virtual void write(const std::int16_t* samples, std::size_t frames) = 0;
    /// Ends the output (a file is completed); the first fault met since it opened, if any.
    virtual Status finish() { return Status::ok(); }
};

}  // namespace platform
