#pragma once
// The components of one type on the objects active in the scene, in scene order, as
// Scene::find_objects_of_type gives them, kept between calls: after a change only the parts of the
// scene that changed are looked through again, with the paths down to what was found last time.

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {

template <typename T>
class ComponentSearch {
  public:
    /// The components as the scene holds them now.
    const std::vector<T*>& find(const Scene& scene) {
        if (known_ && version_ == scene.structure_version()) return found_;
        std::unordered_set<const GameObject*> old_paths = std::move(paths_);
        paths_.clear();
        found_.clear();
        for (std::size_t i = 0; i < scene.root_count(); ++i) visit(scene.root(i), old_paths);
        version_ = scene.structure_version();
        known_ = true;
        return found_;
    }

  private:
    void visit(const GameObject& object, const std::unordered_set<const GameObject*>& old_paths) {
        if (!object.active_in_hierarchy()) return;
        // Unchanged since the last look, and nothing found in it then: nothing is there now.
        if (known_ && object.subtree_version() <= version_ && !old_paths.contains(&object)) return;
        const std::size_t before = found_.size();
        object.append_components<T>(found_);
        for (std::size_t i = 0; i < object.child_count(); ++i) visit(object.child(i), old_paths);
        if (found_.size() > before) paths_.insert(&object);
    }

    std::vector<T*> found_;
    std::unordered_set<const GameObject*> paths_;  // objects with something found in their subtree
    std::uint64_t version_ = 0;
    bool known_ = false;
};

}  // namespace platform
