#pragma once

#include <filesystem>

namespace app {

/// The save store's default place: $XDG_DATA_HOME/dojorush/save.db, else
/// ~/.local/share/dojorush/save.db, else ./dojorush-save.db.
std::filesystem::path default_save_path();

}  // namespace app
