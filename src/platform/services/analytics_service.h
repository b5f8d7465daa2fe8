#pragma once
// Game analytics: named events with one integer parameter, sent and forgotten.

#include <string_view>

namespace platform {

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    /// Sends `event` with `parameter` = `value`. Never blocks and never reports back.
    virtual void send(std::string_view event, std::string_view parameter, int value) = 0;
};

}  // namespace platform
