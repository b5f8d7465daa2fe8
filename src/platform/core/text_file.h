#pragma once
// Reading and writing whole text files the way data and saves need: reads take regular files of
// a bounded size only (a device or a folder named by mistake gets a clear error instead of an
// endless or empty read), and writes leave either the whole new text or nothing.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace platform {

/// The largest text a read takes: far above any asset, script or save.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{64} << 20;

/// The whole file as text; the error names the file and why it could not be read (not a
/// regular file, larger than `max_bytes`, no access...).
Result<std::string> read_text_file(const std::filesystem::path& path,
                                   std::size_t max_bytes = kMaxTextFileBytes);
/// All of `stream` up to its end (standard input for a "-" argument), named `name` in errors.
Result<std::string> read_text_stream(std::FILE* stream, const std::string& name,
                                     std::size_t max_bytes = kMaxTextFileBytes);

/// Replaces `path` with `text`: written to a temporary file beside it, synced to the disk and
/// renamed over it, so `path` holds the old file or the whole text, never a part.
Status write_text_file_atomically(const std::filesystem::path& path, std::string_view text);
/// Writes `text`, the same way, to a new file named `stem` + `extension`, or the first free of
/// `stem` + "-2" + `extension`, "-3"... (never over a file that is there); returns the name.
Result<std::filesystem::path> write_new_text_file(const std::filesystem::path& stem,
                                                  std::string_view extension,
                                                  std::string_view text);
/// Writes `text` to `stream` and flushes it; fails when any of it did not arrive.
Status write_text_stream(std::FILE* stream, const std::string& name, std::string_view text);

}  // namespace platform
