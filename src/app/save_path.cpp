#include "app/save_path.h"

#include <cstdlib>

namespace app {

std::filesystem::path default_save_path() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "dojorush" / "save.db";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "dojorush" / "save.db";
    return "dojorush-save.db";
}

}  // namespace app
