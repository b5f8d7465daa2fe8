#include "platform/core/text_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {

Result<std::string> read_text_file(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Result<std::string>::fail(name + ": cannot be opened (" + std::strerror(errno) +
                                         ")");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return Result<std::string>::fail(name + ": cannot be read");
    return Result<std::string>::ok(text.str());
}

}  // namespace platform
