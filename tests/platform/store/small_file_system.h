#pragma once
// A real, deliberately small file system for the save-store tests: a tmpfs of a few hundred
// kilobytes mounted on a fresh folder, which the test can fill to the last byte or turn
// read-only. Mounting needs root (as CI runs); elsewhere available() is false and why() says so.

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform::store_test {

class SmallFileSystem {
  public:
    explicit SmallFileSystem(std::size_t bytes) {
        std::string pattern = (std::filesystem::temp_directory_path() / "dojo-small-fs-XXXXXX");
        if (!mkdtemp(pattern.data())) {
            why_ = "mkdtemp failed";
            return;
        }
        root_ = pattern;
        if (geteuid() != 0) {
            why_ = "mounting a small file system needs root (CI runs as root)";
            return;
        }
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (mount("dojo-test", root_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallFileSystem() {
        if (mounted_) umount2(root_.c_str(), MNT_DETACH);
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool available() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::filesystem::path& path() const { return root_; }
    std::filesystem::path operator/(const std::string& name) const { return root_ / name; }

    /// Writes filler until not one more byte fits.
    void fill() {
        std::FILE* out = std::fopen((root_ / "filler").c_str(), "ab");
        if (!out) return;
        std::setvbuf(out, nullptr, _IONBF, 0);
        const std::vector<char> block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), out) == block.size()) {
        }
        // The last partial block, byte by byte.
        while (std::fputc('f', out) != EOF) {
        }
        std::fclose(out);
    }
    /// Takes the filler away again.
    void free_space() {
        std::error_code ec;
        std::filesystem::remove(root_ / "filler", ec);
    }
    /// Bytes still free.
    std::uintmax_t free_bytes() const {
        std::error_code ec;
        return std::filesystem::space(root_, ec).available;
    }
    /// Turns the whole file system read-only (or back).
    bool set_read_only(bool read_only) {
        const unsigned long flags = MS_REMOUNT | (read_only ? MS_RDONLY : 0);
        return mount("dojo-test", root_.c_str(), "tmpfs", flags, nullptr) == 0;
    }

  private:
    std::filesystem::path root_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace platform::store_test
