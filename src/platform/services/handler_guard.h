#pragma once
// Services call handlers that the game gave them. An error escaping one is logged as one line and
// goes no further, so one faulty handler never stops the frame or the handlers after it.

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log/log.h"

namespace platform {

/// Runs `fn`; an exception from it becomes one error line naming `what` (for example
/// "advert closed handler").
template <typename F>
void call_handler(std::string_view what, F&& fn) {
    try {
        std::forward<F>(fn)();
    } catch (const std::exception& e) {
        Log::error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::error(std::string(what) + " failed: unknown error");
    }
}

}  // namespace platform
