#pragma once
// An advisory lock on a file (flock), held while the object lives. The kernel drops it when the
// holder's process ends however it ends, so a killed holder leaves nothing that blocks the next.

#include <filesystem>
#include <string>

namespace platform {

class FileLock {
  public:
    enum class Outcome { Locked, Held, Failed };

    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// Takes the lock on `file` without waiting: exclusive (making the file when missing, and
    /// writing this process's id into it) or shared (only when the file exists; Locked without
    /// a lock when it does not). Held names the holder in `why` when another process has it;
    /// Failed says why the file could not be locked.
    Outcome acquire(const std::filesystem::path& file, bool exclusive, std::string& why);
    /// Whether a lock is held.
    bool locked() const { return fd_ >= 0; }
    /// Drops the lock (nothing happens when none is held).
    void release();

  private:
    int fd_ = -1;
};

}  // namespace platform
