#include "rewards/coin_spawner.h"

#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/tween/object_tweens.h"
#include "rewards/seq.h"

namespace dojo {

namespace {

// The coin's flight lives on the first Seq of the copy or its children.
Seq* flight_of(platform::GameObject& copy) {
    Seq* seq = copy.get_component_in_children<Seq>(true);
    if (seq == nullptr)
        platform::Log::error("CoinSpawner: coin copy '" + copy.name() +
                             "' carries no Seq; it will not fly");
    return seq;
}

// A copy of `original` under `parent`, placed at a world position once parented.
platform::GameObject& place_copy(platform::Scene& scene, const platform::GameObject& original,
                                 platform::GameObject* parent, platform::Vec3 position) {
    platform::GameObject& copy = scene.spawn(original, parent);
    copy.transform().set_position(position);
    return copy;
}

}  // namespace

void CoinSpawner::on_created() {
    // One spawner for the whole game: a second one takes itself away.
    if (instance && instance.get() != this) {
        scene().destroy(game_object());
        return;
    }
    instance = this;
}

void CoinSpawner::on_first_frame() {
    delayTime = 0.025f;
}

void CoinSpawner::SpawnCoins(platform::Vec3 start, platform::Vec3 end, int numOfCoins) {
    dialogCanvas = scene().find("DialogCanvas");
    start_routine(SpawnCoinsIEnumerator(start, end, numOfCoins));
}

void CoinSpawner::SpawnCoins(platform::GameObject& start, platform::GameObject& end,
                             CoinAmount amount) {
    (void)start;
    (void)end;
    (void)amount;
}

void CoinSpawner::SpawnCoinsWorld(platform::Vec3 start, platform::Vec3 end, int numOfCoins) {
    start_routine(SpawnCoinsIEnumeratorworld(start, end, numOfCoins));
}

void CoinSpawner::SpawnPileOfCoins(platform::GameObject& spawnPoint,
                                   platform::GameObject& firstDestinationOfPileOfCoins,
                                   platform::GameObject& finalDestinationOfCoins,
                                   CoinAmount amount) {
    dialogCanvas = scene().find("DialogCanvas");
    start_routine(SpawnPileOfCoinsIEnumerator(spawnPoint, firstDestinationOfPileOfCoins,
                                              finalDestinationOfCoins, GetNumOfCoins(amount)));
}

void CoinSpawner::SpawnPileOfCoinsworld(platform::Vec3 spawnPoint,
                                        platform::Vec3 firstDestinationOfPileOfCoins,
                                        platform::Vec3 finalDestinationOfCoins, CoinAmount amount) {
    start_routine(SpawnPileOfCoinsIEnumeratorworld(spawnPoint, firstDestinationOfPileOfCoins,
                                                   finalDestinationOfCoins, GetNumOfCoins(amount)));
}

platform::Routine CoinSpawner::SpawnCoinsIEnumerator(platform::Vec3 start, platform::Vec3 end,
                                                     int numOfCoins) {
    for (int i = 0; i < numOfCoins; ++i) {
        co_await platform::WaitForSeconds{delayTime};
        platform::GameObject& copy = place_copy(scene(), *coin, dialogCanvas.get(), start);
        if (Seq* seq = flight_of(copy)) {
            seq->type = Seq::SINGLE;
            seq->finalDestination = end;
        }
    }
}

platform::Routine CoinSpawner::SpawnCoinsIEnumeratorworld(platform::Vec3 start, platform::Vec3 end,
                                                          int numOfCoins) {
    for (int i = 0; i < numOfCoins; ++i) {
        co_await platform::WaitForSeconds{delayTime};
        platform::GameObject& copy = place_copy(scene(), *coinSprite, nullptr, start);
        if (Seq* seq = flight_of(copy)) {
            seq->type = Seq::SPRITE;
            seq->finalDestination = end;
        }
    }
}

platform::Routine CoinSpawner::SpawnPileOfCoinsIEnumerator(
    platform::Ref<platform::GameObject> spawnPoint,
    platform::Ref<platform::GameObject> firstDestinationOfPileOfCoins,
    platform::Ref<platform::GameObject> finalDestinationOfCoins, int numOfCoins) {
    for (int i = 0; i < numOfCoins; ++i) {
        co_await platform::NextFrame{};
        platform::GameObject& copy =
            place_copy(scene(), *coin, dialogCanvas.get(), spawnPoint->transform().position());
        if (Seq* seq = flight_of(copy)) {
            seq->type = Seq::PILE;
            seq->firstDestination = firstDestinationOfPileOfCoins->transform().position();
            seq->finalDestination = finalDestinationOfCoins->transform().position();
        }
    }
}

platform::Routine CoinSpawner::SpawnPileOfCoinsIEnumeratorworld(
    platform::Vec3 spawnPoint, platform::Vec3 firstDestinationOfPileOfCoins,
    platform::Vec3 finalDestinationOfCoins, int numOfCoins) {
    for (int i = 0; i < numOfCoins; ++i) {
        co_await platform::NextFrame{};
        platform::GameObject& copy = place_copy(scene(), *coinSprite, nullptr, spawnPoint);
        if (Seq* seq = flight_of(copy)) {
            seq->type = Seq::SPRITE;
            seq->firstDestination = firstDestinationOfPileOfCoins;
            seq->finalDestination = finalDestinationOfCoins;
        }
    }
}

int CoinSpawner::GetNumOfCoins(CoinAmount amount) const {
    switch (amount) {
        case SMALL:
            return SMALL_AMOUNT_OF_COINS;
        case MEDIUM:
            return MEDIUM_AMOUNT_OF_COINS;
        case BIG:
            return BIG_AMOUNT_OF_COINS;
    }
    return 0;
}

void CoinSpawner::BounceAnimation(platform::GameObject& target) {
    platform::tweens::scale(target, target.transform().local_scale(), 0.2f)
        .ease(platform::Ease::OutBounce);
}

}  // namespace dojo
