#include "rewards/coin_flight.h"

#include "game/game_manager.h"
#include "game/sound_names.h"
#include "game/sounds.h"
#include "game/tags.h"
#include "platform/core/scene.h"
#include "platform/math/random.h"
#include "platform/tween/object_tweens.h"
#include "platform/tween/tween_manager.h"

namespace dojo {

namespace {

// When the coin's flight is over it chimes and goes, unless it has gone already.
std::function<void()> arrive_when_done(platform::GameObject& coin) {
    platform::Ref<platform::GameObject> self(coin);
    return [self] {
        if (!self) return;
        play_sound(self->scene(), sounds::kCoin);
        self->scene().destroy(*self);
    };
}

}  // namespace

void CoinFlight::on_created() {
    camera_ = scene().find_with_tag(kMainCameraTag);
}

void CoinFlight::on_first_frame() {
    platform::Random& random = platform::Random::global();
    switch (kind) {
        case Single:
        case Pile:
            // Canvas units: the interface coins scatter across a patch of the screen.
            scatter_x = random.range(-85.0f, 85.0f);
            scatter_y = random.range(-55.0f, 55.0f);
            if (kind == Single)
                start_single_flight();
            else
                start_pile_flight();
            break;
        case World:
            scatter_x = random.range(-0.4f, 0.4f);
            scatter_y = random.range(-0.4f, 0.4f);
            start_world_flight();
            break;
    }
}

void CoinFlight::on_update() {
    // A flat world coin always shows its face to the camera.
    if (kind == World && camera_)
        game_object().transform().look_at(camera_->transform().position());
}

void CoinFlight::start_single_flight() {
    platform::GameObject& coin = game_object();
    const platform::Vec3 scatter(scatter_x, scatter_y, 0.0f);
    scene()
        .tweens()
        .sequence()
        .append(platform::tweens::move(coin, scatter, 0.5f).relative())
        .join(platform::tweens::move(coin, destination, 1.1f)
                  .ease(platform::Ease::InBack)
                  .delay(0.7f)
                  .on_complete(arrive_when_done(coin)));
}

void CoinFlight::start_pile_flight() {
    // A pile coin's graphic hangs under the copy: the copy (the parent) is what moves. A coin
    // left at the scene root (no dialog canvas found) moves itself.
    platform::GameObject* parent = game_object().parent();
    platform::GameObject& mover = parent ? *parent : game_object();
    const platform::Vec3 scatter(scatter_x, scatter_y, 0.0f);
    const float d = platform::Random::global().range(0.25f, 0.5f);
    platform::Ref<CoinFlight> self(this);
    scene()
        .tweens()
        .sequence()
        .append(
            platform::tweens::move(mover, scatter, scatter_seconds).relative().ease(scatter_ease))
        .join(platform::tweens::move(mover, gather_point + scatter, gather_seconds)
                  .delay(d)
                  .ease(gather_ease))
        .on_complete([self] {
            if (self) self->fly_to_hero();
        });
}

void CoinFlight::start_world_flight() {
    platform::GameObject& coin = game_object();
    const platform::Vec3 scatter(scatter_x, scatter_y, 0.0f);
    platform::Ref<CoinFlight> self(this);
    scene()
        .tweens()
        .sequence()
        .join(platform::tweens::move(coin, gather_point + scatter, gather_seconds)
                  .delay(0.04f)
                  .ease(gather_ease))
        .on_complete([self] {
            if (self) self->fly_to_hero();
        });
}

void CoinFlight::start_plain_single_flight() {
    // The same flight as a single interface coin, on the plain transform.
    start_single_flight();
}

void CoinFlight::fly_to_hero() {
    // Where the hero is now: a hero that moves on is not followed.
    const platform::Vec3 hero =
        GameManager::instance->hero_root->transform().position() + platform::Vec3(0, 0.5f, 0);
    platform::GameObject& coin = game_object();
    platform::tweens::move(coin, hero, to_hero_seconds)
        .delay(0.1f)
        .ease(to_hero_ease)
        .on_complete(arrive_when_done(coin));
}

}  // namespace dojo
