/*
 * Limits an image's fill to 0–1, with NaN counted as empty.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/math/math.h"

namespace platform {

void Image::set_fill_amount(float amount) {
    fill_amount_ = std::isnan(amount) ? 0.0f : math::clamp01(amount);
}

}  // namespace platform
