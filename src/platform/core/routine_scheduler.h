#pragma once
// Keeps the scene's running routines and resumes the ones whose wait is over.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace platform {

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Registers the routine and runs its first step; returns an empty handle if it ended at once.
    RoutineHandle start(Behaviour& owner, Routine routine, std::string name);
    void stop(RoutineHandle handle);
    void stop_named(const Behaviour& owner, std::string_view name);
    void stop_all(const Behaviour& owner);
    /// True while the routine has not ended or been stopped.
    bool running(RoutineHandle handle) const;
    /// Resumes every routine whose wait is over (once per frame).
    void resume_due();
    std::size_t count() const { return by_id_.size(); }

    double clock(RoutineWait::Kind kind) const;
    std::int64_t frame() const { return time_.frame_count(); }

  private:
    struct Entry {
        std::uint64_t id;
        Behaviour* owner;
        std::string name;
        Routine::Handle handle;
        bool stopped = false;
        bool running = false;
    };
    bool due(const Entry& e) const;
    /// Runs one step; returns false when the routine is over (finished, failed or stopped).
    bool step(Entry& e);
    void finish(Entry& e);
    void compact();

    const Time& time_;
    std::uint64_t next_id_ = 1;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::uint64_t, Entry*> by_id_;
    bool has_finished_ = false;
};

}  // namespace platform
