#pragma once
// Pairs of bodies or colliders told to ignore each other, each pair kept once whichever way it was
// named, with how many pairs each member is in (looked up only when both have some).

#include <algorithm>
#include <cstddef>
#include <set>
#include <utility>

namespace platform {

template <typename T>
class IgnoredPairs {
  public:
    /// Adds (or, with `ignore` false, removes) the pair; true when that changed the list.
    bool set(const T& a, const T& b, bool ignore) {
        return ignore ? pairs_.insert(key(a, b)).second : pairs_.erase(key(a, b)) > 0;
    }
    bool contains(const T* a, const T* b) const { return pairs_.count(key(*a, *b)) > 0; }
    bool empty() const { return pairs_.empty(); }
    /// Pairs `item` is in.
    int count_of(const T& item) const {
        return static_cast<int>(std::count_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) {
            return p.first == &item || p.second == &item;
        }));
    }
    /// Removes every pair `item` is in, handing each other member to `left_alone`.
    template <typename OnOther>
    void drop(const T& item, OnOther&& left_alone) {
        for (auto it = pairs_.begin(); it != pairs_.end();) {
            if (it->first != &item && it->second != &item) {
                ++it;
                continue;
            }
            left_alone(*(it->first == &item ? it->second : it->first));
            it = pairs_.erase(it);
        }
    }

  private:
    using Pair = std::pair<const T*, const T*>;
    static Pair key(const T& a, const T& b) { return {std::min(&a, &b), std::max(&a, &b)}; }
    std::set<Pair> pairs_;
};

}  // namespace platform
