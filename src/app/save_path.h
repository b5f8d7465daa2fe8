#pragma once

#include <filesystem>
#include <string>

namespace app {

/// The save store's default place: $XDG_DATA_HOME/dojorush/save.db, else
/// ~/.local/share/dojorush/save.db, else ./dojorush-save.db.
std::filesystem::path default_save_path();
/// A warning when the default falls back on the current folder (neither XDG_DATA_HOME nor HOME
/// is set), naming where the save is; empty otherwise.
std::string default_save_path_note();

}  // namespace app
