#pragma once

#include <filesystem>
#include <string>

#include "platform/core/result.h"

namespace platform {

/// The whole file as text; the error names the file and why it could not be read.
Result<std::string> read_text_file(const std::filesystem::path& path);

}  // namespace platform
