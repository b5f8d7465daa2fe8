#pragma once
// Keeping a bad save file instead of deleting it: it is renamed next to itself with a time
// stamp, together with the journal files SQLite keeps beside it.

#include <filesystem>

#include "platform/core/result.h"

namespace platform {

/// Renames `file` to "<file>.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3"... added when
/// taken) and its -wal, -shm and -journal companions to match. Returns the new name.
Result<std::filesystem::path> set_aside(const std::filesystem::path& file);

}  // namespace platform
