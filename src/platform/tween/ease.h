#pragma once
// Easing curves: map the fraction of a tween's time that has passed to the fraction of the way
// its value has moved. The standard Penner set; data assets name them ("OutBack", "InQuad").

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The ease a tween gets when none is chosen.
inline constexpr Ease default_ease = Ease::OutQuad;

/// Eased fraction for time fraction `t` (clamped to 0–1); exactly 0 at 0 and 1 at 1. Back and
/// Elastic leave 0–1 in between.
float evaluate(Ease ease, float t);

/// The ease called `name` ("OutBack", case-insensitive), or nothing for an unknown name.
std::optional<Ease> ease_from_name(std::string_view name);

/// The name data assets use for `ease` ("OutBack").
std::string_view ease_name(Ease ease);

}  // namespace platform
