/*
 * Picks the save store's default path from the environment, and words a warning for when neither
 * variable helps.
 */
#include "app/save_path.h"

#include <cstdlib>
#include <system_error>

namespace app {

std::filesystem::path default_save_path() {
    // A variable that is set but empty counts as unset, so the path cannot start from an empty
    // folder name.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "dojorush" / "save.db";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "dojorush" / "save.db";
    return "dojorush-save.db";
}

std::string default_save_path_note() {
    // Must apply the same test as default_save_path, or the warning would not match the path
    // chosen.
    for (const char* name : {"XDG_DATA_HOME", "HOME"})
        if (const char* value = std::getenv(name); value && *value) return "";
    std::error_code ec;
    const auto here = std::filesystem::absolute(default_save_path(), ec);
    // If the absolute path cannot be worked out, the relative one is shown.
    return "neither XDG_DATA_HOME nor HOME is set: the save store is " +
           (ec ? default_save_path() : here).string() + " (give --save to choose)";
}

}  // namespace app
