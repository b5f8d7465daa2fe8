#pragma once
// Files a run writes besides the save (the event log, a screenshot) are checked before the run
// starts: never the save or one of its companion files, and writable, so a long run cannot end
// in a file it was never able to write.

#include <filesystem>
#include <string>

#include "platform/core/result.h"

namespace app {

/// Fails, naming `option`, when `output` is the save store `save` or one of the files SQLite and
/// the store keep beside it (-wal, -shm, -journal, -lock).
platform::Status check_not_the_save(const std::filesystem::path& output,
                                    const std::filesystem::path& save, const std::string& option);
/// Fails, naming both options, when the file `output` of `option` is also the file `other` of
/// `other_option`.
platform::Status check_not_the_same(const std::string& option, const std::filesystem::path& output,
                                    const std::string& other_option,
                                    const std::filesystem::path& other);
/// Fails, naming `option`, when `output` cannot be written now; a file made to find out is
/// removed again.
platform::Status check_writable(const std::filesystem::path& output, const std::string& option);

}  // namespace app
