#include "rewards/seq.h"

#include "game/gamemanager.h"
#include "platform/core/scene.h"
#include "platform/math/random.h"
#include "platform/tween/object_tweens.h"
#include "platform/tween/tween_manager.h"

namespace dojo {

namespace {

// Destroys the coin when its flight is over, unless it has gone already.
std::function<void()> destroy_when_done(platform::GameObject& coin) {
    platform::Ref<platform::GameObject> self(coin);
    return [self] {
        if (self) self->scene().destroy(*self);
    };
}

}  // namespace

void Seq::on_created() {
    cam = scene().find_with_tag("MainCamera");
}

void Seq::on_first_frame() {
    platform::Random& random = platform::Random::global();
    switch (type) {
        case SINGLE:
        case PILE:
            // Canvas units: the interface coins scatter across a patch of the screen.
            random_x1 = random.range(-85.0f, 85.0f);
            random_y1 = random.range(-55.0f, 55.0f);
            if (type == SINGLE)
                StartSingleAnimation();
            else
                StartPileAnimation();
            break;
        case SPRITE:
            random_x1 = random.range(-0.4f, 0.4f);
            random_y1 = random.range(-0.4f, 0.4f);
            StartPileAnimationSprite();
            break;
    }
}

void Seq::on_update() {
    // A flat world coin always shows its face to the camera.
    if (type == SPRITE && cam) game_object().transform().look_at(cam->transform().position());
}

void Seq::StartSingleAnimation() {
    platform::GameObject& coin = game_object();
    const platform::Vec3 scatter(random_x1, random_y1, 0.0f);
    scene()
        .tweens()
        .sequence()
        .append(platform::tweens::move(coin, scatter, 0.5f).relative())
        .join(platform::tweens::move(coin, finalDestination, 1.1f)
                  .ease(platform::Ease::InBack)
                  .delay(0.7f)
                  .on_complete(destroy_when_done(coin)));
}

void Seq::StartPileAnimation() {
    // A pile coin's graphic hangs under the copy: the copy (the parent) is what moves. A coin
    // left at the scene root (no dialog canvas found) moves itself.
    platform::GameObject* parent = game_object().parent();
    platform::GameObject& mover = parent ? *parent : game_object();
    const platform::Vec3 scatter(random_x1, random_y1, 0.0f);
    const float d = platform::Random::global().range(0.25f, 0.5f);
    platform::Ref<Seq> self(this);
    scene()
        .tweens()
        .sequence()
        .append(platform::tweens::move(mover, scatter, firstDestSpeed).relative().ease(ease1))
        .join(platform::tweens::move(mover, firstDestination + scatter, secondDestSpeed)
                  .delay(d)
                  .ease(ease2))
        .on_complete([self] {
            if (self) self->FindTarget();
        });
}

void Seq::StartPileAnimationSprite() {
    platform::GameObject& coin = game_object();
    const platform::Vec3 scatter(random_x1, random_y1, 0.0f);
    platform::Ref<Seq> self(this);
    scene()
        .tweens()
        .sequence()
        .join(platform::tweens::move(coin, firstDestination + scatter, secondDestSpeed)
                  .delay(0.04f)
                  .ease(ease2))
        .on_complete([self] {
            if (self) self->FindTarget();
        });
}

void Seq::StartPileAnimationSpriter() {
    // The same flight as a single interface coin, on the plain transform.
    StartSingleAnimation();
}

void Seq::FindTarget() {
    // Where the hero is now: a hero that moves on is not followed.
    const platform::Vec3 hero =
        Gamemanager::instance->myCharacter->transform().position() + platform::Vec3(0, 0.5f, 0);
    platform::GameObject& coin = game_object();
    platform::tweens::move(coin, hero, thirdDestSpeed)
        .delay(0.1f)
        .ease(ease4)
        .on_complete(destroy_when_done(coin));
}

}  // namespace dojo
