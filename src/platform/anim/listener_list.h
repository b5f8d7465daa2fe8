#pragma once
// An ordered list of callbacks. A listener tied to a component is skipped once that component is
// gone, so a destroyed behaviour's lambda is never called. Listeners removed during a call are
// skipped at once; listeners added during a call first run on the next call.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/component.h"

namespace platform {

template <typename... Args>
class ListenerList {
  public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; the id removes it again.
    std::uint64_t add(Listener fn) { return push(std::move(fn), {}, false); }
    /// Adds a listener that stops being called once `owner` has been destroyed.
    std::uint64_t add(const Component& owner, Listener fn) {
        return push(std::move(fn), owner.life_token(), true);
    }
    /// Removes the listener with this id; an unknown id is ignored.
    void remove(std::uint64_t id) {
        for (auto& e : entries_)
            if (e.id == id) e.fn = nullptr;
        compact();
    }
    /// Removes every listener.
    void clear() {
        for (auto& e : entries_) e.fn = nullptr;
        compact();
    }
    /// True when no listener would be called.
    bool empty() const {
        for (auto& e : entries_)
            if (live(e)) return false;
        return true;
    }

    /// Calls every listener in the order added.
    void invoke(Args... args) {
        struct Depth {
            ListenerList& list;
            explicit Depth(ListenerList& l) : list(l) { ++list.depth_; }
            ~Depth() {
                --list.depth_;
                list.compact();
            }
        } depth(*this);
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (live(entries_[i])) {
                // A copy, so a listener that removes itself does not destroy the running call.
                Listener fn = entries_[i].fn;
                fn(args...);
            }
    }

  private:
    struct Entry {
        std::uint64_t id;
        Listener fn;
        std::weak_ptr<const void> owner;
        bool owned;
    };
    static bool live(const Entry& e) { return e.fn && !(e.owned && e.owner.expired()); }
    std::uint64_t push(Listener fn, std::weak_ptr<const void> owner, bool owned) {
        const std::uint64_t id = next_id_++;
        entries_.push_back({id, std::move(fn), std::move(owner), owned});
        return id;
    }
    void compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !live(e); });
    }

    std::vector<Entry> entries_;
    std::uint64_t next_id_ = 1;
    int depth_ = 0;
};

}  // namespace platform
