/*
 * Compares and probes output paths before a run writes to them, and reports a clash or an
 * unwritable file as a failed Status that names the option. Both comparisons rest on one test of
 * whether two paths lead to the same file; the probe opens the file for real and then removes it
 * if it was not there before.
 */
#include "app/output_paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace app {

namespace {

// The same file: the same path once resolved, or one file under two names.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    // weakly_canonical also resolves paths whose last parts do not exist yet, so "x/../save.db"
    // matches "save.db" before either is created. A path that cannot be resolved counts as
    // different.
    const auto canonical_a = std::filesystem::weakly_canonical(std::filesystem::absolute(a), ec);
    if (ec) return false;
    const auto canonical_b = std::filesystem::weakly_canonical(std::filesystem::absolute(b), ec);
    if (ec) return false;
    if (canonical_a == canonical_b) return true;
    // Catches hard links, whose resolved paths differ. An error, as when neither file exists,
    // counts as not the same.
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

platform::Status check_not_the_save(const std::filesystem::path& output,
                                    const std::filesystem::path& save, const std::string& option) {
    // The empty suffix tests the save itself. The others are appended to the whole file name, so
    // save.db gives save.db-wal.
    for (const char* suffix : {"", "-wal", "-shm", "-journal", "-lock"}) {
        auto companion = save;
        companion += suffix;
        if (same_file(output, companion))
            return platform::Status::fail(
                option + " " + output.string() +
                (*suffix ? " is a file the save store keeps beside it (" + companion.string() + ")"
                         : " is the save store itself") +
                "; give another file");
    }
    return platform::Status::ok();
}

platform::Status check_not_the_same(const std::string& option, const std::filesystem::path& output,
                                    const std::string& other_option,
                                    const std::filesystem::path& other) {
    if (!same_file(output, other)) return platform::Status::ok();
    return platform::Status::fail(option + " " + output.string() + " is the file of " +
                                  other_option + "; give another file");
}

platform::Status check_writable(const std::filesystem::path& output, const std::string& option) {
    std::error_code ec;
    // Looks at a link itself and not its target, so a dangling link counts as existing and is not
    // removed below.
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(output, ec));
    if (existed && std::filesystem::is_directory(output, ec))
        return platform::Status::fail(option + " " + output.string() + " is a folder");
    // Opened without truncating, so an existing file loses nothing by being checked.
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    // O_NONBLOCK keeps the open from hanging on a named pipe that has no reader; it fails at once
    // instead.
    if (fd < 0)
        return platform::Status::fail(option + " " + output.string() + " cannot be written (" +
                                      std::strerror(errno) + ")");
    ::close(fd);
    // Only a file this check created is removed.
    if (!existed) ::unlink(output.c_str());
    return platform::Status::ok();
}

}  // namespace app
