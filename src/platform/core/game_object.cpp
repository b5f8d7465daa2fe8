/*
 * Answers lookups by walking the child lists and parent pointers, and hands structural changes to
 * the scene. Lookups change nothing and compare names exactly. Activity, parent and component
 * changes go through the scene, which the object must not outlive.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    scene_->refresh_activity(*this);
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

// Takes one name per pass: "a/b" finds "a" among this object's children, then "b" among that
// child's. Of siblings sharing a name only the first is followed, even if the rest of the path
// lies under another.
GameObject* GameObject::find_child(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        // A trailing slash leaves nothing to look for, so "a/" gives the same child as "a".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and counts as not found.
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::find_descendant(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        // A child's whole subtree is searched before its next sibling.
        if (GameObject* found = c->find_descendant(name)) return found;
    }
    return nullptr;
}

std::size_t GameObject::sibling_index() const {
    // Roots give 0 too, the same as a first child.
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return i;
    return 0;
}

std::size_t GameObject::subtree_size() const {
    std::size_t n = 1;
    for (const auto& child : children_) n += child->subtree_size();
    return n;
}

bool GameObject::is_descendant_of(const GameObject& other) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

void GameObject::set_parent(GameObject* parent, bool keep_world) {
    scene_->reparent(*this, parent, keep_world);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    scene_->attach_component(*this, std::move(component));
}

}  // namespace platform
