#pragma once
// Analytics that stay on this machine: each event becomes an event-log line and a log line, and
// is kept in a list that tests read.

#include <string>
#include <vector>

#include "platform/services/analytics_service.h"

namespace platform {

class LocalAnalytics : public AnalyticsService {
  public:
    struct Event {
        std::string name;
        std::string param;
        int value = 0;
    };

    /// Writes {"type":"analytics","name":event,"param":parameter,"value":value} and one info
    /// line. An empty event or parameter name is refused with one warning.
    void send(std::string_view event, std::string_view parameter, int value) override;

    /// Every event sent so far, oldest first.
    const std::vector<Event>& sent() const { return sent_; }

  private:
    std::vector<Event> sent_;
};

}  // namespace platform
