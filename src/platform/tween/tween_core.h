#pragma once
// The pool behind a TweenManager: records in stable chunks, recycled through a free list, with
// the per-frame update. Internal to the tween library.
//
// Callbacks, getters and setters run game code that may create or kill tweens, even kill_all.
// So a record is never destroyed while the pool is busy: a killed record is only marked dead,
// and its functions are released once the outermost operation returns. Chunks never move, so a
// reference to a record stays valid while new ones are created.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/tween/tween_record.h"

namespace platform::detail {

enum class Placement { Append, Join, Insert };
enum class PlayMode { Forward, Backward, Jump };

/// `seconds` if it is a finite number ≥ 0; otherwise logs one line naming `what` and gives 0.
float checked_seconds(float seconds, const char* what);

class TweenCore {
  public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    /// A fresh record of `kind`, alive and on the standalone list.
    TweenId create(RecordKind kind, TweenTarget target, float duration);
    /// The live record `id` names, or nullptr.
    Record* find(TweenId id);
    const Record* find(TweenId id) const;
    /// The handle-side id of the record at `index`.
    TweenId id_of(std::uint32_t index) const { return {index, slot(index).generation}; }

    void update(float scaled_dt, float unscaled_dt);
    void kill(TweenId id, bool complete);
    void kill_target(const void* target, bool complete);
    void kill_all(bool complete);
    void kill_id(std::string_view name, bool complete);
    int count() const { return live_; }
    int active_for(const void* target) const;

    /// Replaces a stored callback; the old one is kept until the pool is idle, in case it is
    /// the one running now.
    void replace(Callback& stored, std::function<void()> fresh);
    void replace(Curve& stored, std::function<float(float)> fresh);

    // Building sequences (sequence_timeline.cpp).
    void place(TweenId sequence, TweenId child, Placement where, float at);
    void add_callback(TweenId sequence, bool append, float at, std::function<void()> callback);
    void add_interval(TweenId sequence, float seconds, bool prepend);

  private:
    static constexpr std::uint32_t chunk_bits = 8;
    static constexpr std::uint32_t chunk_size = 1u << chunk_bits;

    // Marks the pool busy for the life of the guard; releases dead records at the end of the
    // outermost one.
    class Busy {
      public:
        explicit Busy(TweenCore& core) : core_(core) { ++core_.busy_; }
        ~Busy() {
            if (--core_.busy_ == 0) core_.release_dead();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

      private:
        TweenCore& core_;
    };

    Record& slot(std::uint32_t index) {
        return chunks_[index >> chunk_bits][index & (chunk_size - 1)];
    }
    const Record& slot(std::uint32_t index) const {
        return chunks_[index >> chunk_bits][index & (chunk_size - 1)];
    }
    bool alive(std::uint32_t index, std::uint32_t generation) const {
        const Record& r = slot(index);
        return r.alive() && r.generation == generation;
    }

    void step(std::uint32_t index, float dt);
    void advance_value(std::uint32_t index, double dt);
    void complete_value(std::uint32_t index);
    void complete_record(std::uint32_t index);
    // Marks the record (and a sequence's children) dead, without any callback.
    void retire(std::uint32_t index);
    // Retires the record, then runs its on_complete.
    void finish(std::uint32_t index);
    void release_dead();
    std::vector<TweenId> collect(const std::function<bool(const Record&)>& match) const;
    void kill_each(const std::vector<TweenId>& ids, bool complete);

    // Sequences (sequence_timeline.cpp).
    Record* building(TweenId sequence, const char* what);
    void begin_sequence(Record& s);
    void advance_sequence(std::uint32_t index, double dt);
    void complete_sequence(std::uint32_t index);
    // Plays the timeline forward to `head` seconds; false if the sequence died meanwhile.
    bool play_forward(std::uint32_t index, double head);
    // Moves the children back to `head` seconds, running no callbacks.
    bool play_backward(std::uint32_t index, double head);
    // Puts the children back to their start values, latest first.
    bool rewind(std::uint32_t index);
    // Puts child `entry` where the timeline at `head` has it; false if the sequence died.
    // Forward runs the child's on_update and on_complete, Backward only on_update, Jump none.
    bool place_child(std::uint32_t index, SequenceEntry& entry, double head, PlayMode mode);

    std::vector<std::unique_ptr<Record[]>> chunks_;
    std::uint32_t size_ = 0;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> dead_;
    std::vector<TweenId> running_;
    std::vector<Callback> old_callbacks_;
    std::vector<Curve> old_curves_;
    int live_ = 0;
    int busy_ = 0;
    bool releasing_ = false;
    bool updating_ = false;
};

}  // namespace platform::detail
