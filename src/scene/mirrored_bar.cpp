#include "scene/mirrored_bar.h"

namespace dojo::scene {

void MirroredBar::on_after_update() {
    if (!source) return;
    if (slider && source->slider) slider->set_fill_amount(source->slider->fill_amount());
    if (whiteSlider && source->whiteSlider)
        whiteSlider->set_fill_amount(source->whiteSlider->fill_amount());
}

}  // namespace dojo::scene
