/*
 * Gives component classes readable names and small numbers, and tells the scene when enabling or
 * disabling a component matters to it. Both class tables are shared by all callers, each behind
 * its own mutex.
 */
#include "platform/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {

namespace {
std::string readable_name(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // The log shows the class name alone, without its namespaces.
    const auto template_start = name.find('<');
    // Searching back from the first '<' passes over colons inside template arguments:
    // a::Box<b::Item> becomes Box<b::Item>. Without a '<' the whole name is searched.
    const auto last_colon = name.rfind("::", template_start);
    if (last_colon != std::string::npos) name = name.substr(last_colon + 2);
    return name;
}
}  // namespace

std::uint32_t detail::component_class_index(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::uint32_t> indices;
    std::lock_guard lock(mutex);
    // The table's size is read before the insertion, so new classes get 0, 1, 2 and so on, and a
    // known class keeps its number. Numbers follow the order of first use.
    return indices.try_emplace(std::type_index(type), std::uint32_t(indices.size())).first->second;
}

std::string Component::type_name() const {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::string> cache;
    std::lock_guard lock(mutex);
    const std::type_index key(typeid(*this));
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, readable_name(typeid(*this))).first;
    return it->second;
}

Scene& Component::scene() const {
    return object_->scene();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, but the scene hears nothing while the object is missing or
    // inactive or the component is being removed.
    if (!object_ || !object_->active_in_hierarchy() || removing_) return;
    if (enabled)
        object_->scene().component_became_live(*this);
    else
        object_->scene().component_left_live(*this);
}

bool Component::active_and_enabled() const {
    return live_ && !removing_;
}

}  // namespace platform
