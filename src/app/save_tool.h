#pragma once
// `dojorush save export|import|reset`: back up, restore or clear the save store as JSON. Each
// says what it did only once it is done and on the disk; a command that cannot do it fails with
// one line and a non-zero exit (2: bad input or a store in use, 1: the store or a file cannot be
// read or written), and leaves the store as it was.

#include <filesystem>
#include <string>

namespace app {

/// Writes the whole store as one JSON object to `file` ("-" for standard output); the store
/// must exist and is never made.
int save_export(const std::filesystem::path& store, const std::string& file);
/// Replaces the store with the JSON object in `file` ("-" for standard input); the store is
/// unchanged when it is refused.
int save_import(const std::filesystem::path& store, const std::string& file);
/// Clears the store, once a JSON backup of it is safely on the disk beside the store file.
int save_reset(const std::filesystem::path& store);

}  // namespace app
