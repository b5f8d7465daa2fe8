#pragma once
// `dojorush save export|import|reset`: back up, restore or clear the save store as JSON.

#include <filesystem>
#include <string>

namespace app {

/// Writes the whole store as one JSON object to `file` ("-" for standard output).
int save_export(const std::filesystem::path& store, const std::string& file);
/// Replaces the store with the JSON object in `file`; the store is unchanged when it is refused.
int save_import(const std::filesystem::path& store, const std::string& file);
/// Clears the store, after writing a JSON backup of it beside the store file.
int save_reset(const std::filesystem::path& store);

}  // namespace app
