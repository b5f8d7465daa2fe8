#pragma once
// Small steps both result screens take with their labels and buttons.

#include <charconv>
#include <string>

#include "camera/kamera_script.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/vec.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace dojo::result_screen {

/// The label's world position, with the interface layout brought up to date first.
inline platform::Vec3 world_position(const platform::Text& label) {
    const platform::GameObject& object = label.game_object();
    if (auto* rect = object.get_component<platform::RectTransform>()) return rect->position();
    return object.transform().position();
}

/// The integer a label shows; the screens write plain decimal integers, anything else reads 0.
inline int read_int(const platform::Text& label) {
    int value = 0;
    const std::string& s = label.text;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

/// Shows or hides a button's object.
inline void show(platform::GameObject& button_object, bool shown) {
    button_object.set_active(shown);
}

/// Makes the button on `button_object` take presses or refuse them.
inline void set_interactable(platform::GameObject& button_object, bool on) {
    if (auto* button = button_object.get_component<platform::Button>())
        button->set_interactable(on);
}

/// Puts the camera director on the object tagged "MainCamera" into its menu mode.
inline void camera_to_menu(const platform::Scene& scene, const char* screen) {
    platform::GameObject* camera = scene.find_with_tag("MainCamera");
    KameraScript* director = camera ? camera->get_component<KameraScript>() : nullptr;
    if (director == nullptr) {
        platform::Log::error(std::string(screen) +
                             ": no camera director on a \"MainCamera\" object; the camera stays");
        return;
    }
    director->SetMenu();
}

}  // namespace dojo::result_screen
