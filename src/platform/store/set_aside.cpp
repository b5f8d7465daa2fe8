/*
 * Moves a file and its SQLite companions to one shared, time-stamped name that is not in use yet.
 * The name is settled first, against the companion names as well, and renaming starts only after
 * that. The main file goes first, so a failure there leaves everything in place, while an error
 * for a companion comes after the main file has already moved.
 */
#include "platform/store/set_aside.h"

#include <ctime>
#include <string>
#include <system_error>

namespace platform {

namespace {

std::string time_stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A dangling link counts as taken because links are not followed, and so does a name whose status
// cannot be read, since only not_found counts as free.
bool taken(const std::filesystem::path& candidate) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        auto name = candidate;
        name += suffix;
        if (std::filesystem::symlink_status(name, ec).type() !=
            std::filesystem::file_type::not_found)
            return true;
    }
    return false;
}

}  // namespace

Result<std::filesystem::path> set_aside(const std::filesystem::path& file) {
    std::filesystem::path base = file;
    base += ".damaged-" + time_stamp();
    std::filesystem::path target = base;
    // Each try is built from base, so the numbers do not pile up: X, X-2, X-3 and so on, with
    // X-1000 the last name tested.
    for (int n = 2; taken(target); ++n) {
        if (n > 1000) return Result<std::filesystem::path>::fail("no free name next to it");
        target = base;
        target += "-" + std::to_string(n);
    }

    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) return Result<std::filesystem::path>::fail("renaming it failed: " + ec.message());
    // A stale -wal left at the old name would be replayed into the fresh file, so the
    // companions must follow the file.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        auto from = file;
        from += suffix;
        if (std::filesystem::symlink_status(from, ec).type() ==
            std::filesystem::file_type::not_found)
            continue;
        auto to = target;
        to += suffix;
        std::filesystem::rename(from, to, ec);
        if (ec) {
            return Result<std::filesystem::path>::fail("renaming " + from.filename().string() +
                                                       " failed: " + ec.message());
        }
    }
    return Result<std::filesystem::path>::ok(target);
}

}  // namespace platform
