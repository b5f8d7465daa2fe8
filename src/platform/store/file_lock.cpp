#include "platform/store/file_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// "process 1234" from a lock file's text, or "" when it names no process that is running (a
// shared holder writes no id, and the one there may be a finished writer's).
std::string holder_of(int fd) {
    char text[16] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return "";
    long id = 0;
    for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i)
        id = id * 10 + (text[i] - '0');
    if (id <= 0 || (kill(static_cast<pid_t>(id), 0) != 0 && errno != EPERM)) return "";
    return "process " + std::to_string(id);
}

}  // namespace

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FileLock::Outcome FileLock::acquire(const std::filesystem::path& file, bool exclusive,
                                    std::string& why) {
    release();
    const int flags = exclusive ? O_RDWR | O_CREAT | O_CLOEXEC : O_RDONLY | O_CLOEXEC;
    int fd = ::open(file.c_str(), flags, 0644);
    if (fd < 0) {
        if (!exclusive && errno == ENOENT) return Outcome::Locked;  // nobody has ever held it
        why = file.string() + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    if (flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            why = holder_of(fd);
            if (why.empty()) why = "another process";
        } else {
            why = file.string() + ": " + std::strerror(error);
        }
        ::close(fd);
        return error == EWOULDBLOCK ? Outcome::Held : Outcome::Failed;
    }
    if (exclusive) {
        // Only for the message another program shows; a lock without it works the same.
        const std::string id = std::to_string(getpid()) + "\n";
        [[maybe_unused]] const bool noted =
            ftruncate(fd, 0) == 0 && pwrite(fd, id.data(), id.size(), 0) > 0;
    }
    fd_ = fd;
    return Outcome::Locked;
}

void FileLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the last descriptor drops the lock
    fd_ = -1;
}

}  // namespace platform
