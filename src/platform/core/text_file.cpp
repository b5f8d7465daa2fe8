/*
 * Reads whole texts up to a size limit and writes them so that a half-written file never appears
 * under the final name. Both readers end in read_all, which enforces the limit while bytes arrive.
 * Both file writers first fill and sync a temporary file through write_temporary, then give it its
 * final name by rename or link, and last sync the folder. Failures come back as results carrying
 * the name and the system's reason, and the temporary file is unlinked on those paths.
 */
#include "platform/core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Call this before any other system call: a later close or unlink may overwrite errno.
std::string system_error_text() {
    return std::strerror(errno);
}

// The limit is shown in whole MiB, rounded down: 67108864 >> 20 prints 64.
std::string too_large(const std::string& name, std::size_t max_bytes) {
    return name + ": larger than " + std::to_string(max_bytes >> 20) + " MiB; not read";
}

// Reads from `fd` until its end or past `max_bytes`.
Result<std::string> read_all(int fd, const std::string& name, std::size_t max_bytes) {
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal arrived before any byte did; nothing is lost by asking again.
            if (errno == EINTR) continue;
            return Result<std::string>::fail(name + ": cannot be read (" + system_error_text() +
                                             ")");
        }
        // Tested before appending, so the text never outgrows the limit, while exactly `max_bytes`
        // still passes. This also covers streams, whose size is not known beforehand, and a file
        // that grows after its size was checked.
        if (text.size() + static_cast<std::size_t>(got) > max_bytes)
            return Result<std::string>::fail(too_large(name, max_bytes));
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return Result<std::string>::ok(std::move(text));
}

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        // One write may take only part of the text: if 6 of 10 bytes go out, the next round sends
        // the last 4.
        const ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// The folder's entry of a renamed or linked file reaches the disk too.
void sync_folder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file already has its name by now, so a folder that cannot be opened does not turn the
    // write into a failure.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A temporary file beside `path` holding all of `text`, synced; its name, or why it failed.
Result<std::filesystem::path> write_temporary(const std::filesystem::path& path,
                                              std::string_view text) {
    using R = Result<std::filesystem::path>;
    // Placed beside the target because rename and link work only within one file system.
    std::string pattern = path.string() + ".tmp-XXXXXX";
    // mkostemp replaces the X's in place, so `pattern` holds the real name from here on.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return R::fail(path.string() + ": cannot be written (" + system_error_text() + ")");
    // The order matters: the bytes must be on the disk before the caller gives the file its final
    // name, or a crash could leave that name on an incomplete text. The mode is set because
    // mkostemp creates files only their owner can read.
    const bool written = ::fchmod(fd, 0644) == 0 && write_all(fd, text) && ::fsync(fd) == 0;
    const std::string why = written ? "" : system_error_text();
    // close comes first in the test so that it runs after a failed write too. An error from close
    // alone also counts as a failed write, and its reason is then taken from errno.
    if (::close(fd) != 0 || !written) {
        const std::string reason = why.empty() ? system_error_text() : why;
        ::unlink(pattern.c_str());
        return R::fail(path.string() + ": cannot be written (" + reason + ")");
    }
    return R::ok(pattern);
}

}  // namespace

Result<std::string> read_text_file(const std::filesystem::path& path, std::size_t max_bytes) {
    const std::string name = path.string();
    // Opened without waiting, so a pipe named by mistake cannot hang the program here.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Result<std::string>::fail(name + ": cannot be opened (" + system_error_text() + ")");
    struct stat info {};
    // Each branch below replaces this value; none returns early, so the descriptor is closed on
    // every path.
    Result<std::string> text = Result<std::string>::fail(name + ": cannot be read");
    if (::fstat(fd, &info) != 0) {
        text = Result<std::string>::fail(name + ": cannot be read (" + system_error_text() + ")");
    } else if (S_ISDIR(info.st_mode)) {
        text = Result<std::string>::fail(name + ": is a folder, not a file");
    } else if (!S_ISREG(info.st_mode)) {
        text = Result<std::string>::fail(name + ": is not a regular file");
    } else if (static_cast<std::size_t>(info.st_size) > max_bytes) {
        text = Result<std::string>::fail(too_large(name, max_bytes));
    } else {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        text = read_all(fd, name, max_bytes);
    }
    ::close(fd);
    return text;
}

Result<std::string> read_text_stream(std::FILE* stream, const std::string& name,
                                     std::size_t max_bytes) {
    return read_all(::fileno(stream), name, max_bytes);
}

Status write_text_file_atomically(const std::filesystem::path& path, std::string_view text) {
    auto temporary = write_temporary(path, text);
    if (!temporary) return Status::fail(temporary.error());
    if (::rename(temporary->c_str(), path.c_str()) != 0) {
        // Taken before unlink, which may change errno.
        const std::string why = system_error_text();
        ::unlink(temporary->c_str());
        return Status::fail(path.string() + ": cannot be written (" + why + ")");
    }
    sync_folder(path.parent_path());
    return Status::ok();
}

Result<std::filesystem::path> write_new_text_file(const std::filesystem::path& stem,
                                                  std::string_view extension,
                                                  std::string_view text) {
    using R = Result<std::filesystem::path>;
    // One temporary file serves all the candidate names, so the text is written and synced once.
    auto temporary = write_temporary(stem, text);
    if (!temporary) return R::fail(temporary.error());
    for (int n = 1; n <= 1000; ++n) {
        std::filesystem::path name = stem;
        // With stem "shot" and extension ".txt" the names tried are shot.txt, shot-2.txt, and so
        // on to shot-1000.txt.
        if (n > 1) name += "-" + std::to_string(n);
        name += std::string(extension);
        // A link fails where a file is already: two writes never take the same name.
        bool placed = ::link(temporary->c_str(), name.c_str()) == 0;
        if (placed) {
            ::unlink(temporary->c_str());
        } else if (errno == EPERM || errno == EOPNOTSUPP) {
            // A file system without links: a rename where nothing is, as near as it gets.
            std::error_code ec;
            // symlink_status does not follow links, so a link that points nowhere still counts as
            // a taken name.
            if (!std::filesystem::exists(std::filesystem::symlink_status(name, ec)))
                placed = ::rename(temporary->c_str(), name.c_str()) == 0;
            else
                errno = EEXIST;
        }
        if (placed) {
            sync_folder(name.parent_path());
            return R::ok(name);
        }
        // Only a taken name leads to the next number; another error, such as a full disk, would
        // most likely repeat, so it ends the search.
        if (errno != EEXIST) {
            const std::string why = system_error_text();
            ::unlink(temporary->c_str());
            return R::fail(name.string() + ": cannot be written (" + why + ")");
        }
    }
    ::unlink(temporary->c_str());
    return R::fail(stem.string() + std::string(extension) + ": no free name beside it");
}

Status write_text_stream(std::FILE* stream, const std::string& name, std::string_view text) {
    // fwrite may leave the bytes in the stream's buffer, so the flush is what brings a failed
    // delivery to light.
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
                         std::fflush(stream) == 0 && !std::ferror(stream);
    if (!written) return Status::fail("cannot write to " + name + " (" + system_error_text() + ")");
    return Status::ok();
}

}  // namespace platform
