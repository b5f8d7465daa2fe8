/*
 * Copies fills one way, from source to mirror, and leaves a bar as it was when its counterpart is
 * missing.
 */
#include "scene/mirrored_bar.h"

namespace dojo::scene {

void MirroredBar::on_after_update() {
    if (!source) return;
    if (slider && source->health_bar) slider->set_fill_amount(source->health_bar->fill_amount());
    if (white_slider && source->trailing_bar)
        white_slider->set_fill_amount(source->trailing_bar->fill_amount());
}

}  // namespace dojo::scene
