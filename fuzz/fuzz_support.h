#pragma once
// Shared by the fuzz targets: the input as text, a quiet log, and a loud stop when a reader
// breaks one of its own promises (libFuzzer keeps the input that made it stop).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/log/log.h"

namespace fuzz {

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Readers log their refusals; thousands of runs a second would drown the fuzzer's own output.
inline void silence_log() {
    static const bool done = [] {
        platform::Log::clear_sinks();
        return true;
    }();
    (void)done;
}

[[noreturn]] inline void broken(const std::string& what) {
    std::fprintf(stderr, "broken promise: %s\n", what.c_str());
    std::abort();
}

/// A refusal must say where the fault is: the source name the caller gave.
inline void expect_named(const std::string& error, std::string_view source) {
    if (error.empty()) broken("a refusal with no reason");
    if (error.find(source) == std::string::npos)
        broken("a refusal that does not name \"" + std::string(source) + "\": " + error);
}

}  // namespace fuzz
