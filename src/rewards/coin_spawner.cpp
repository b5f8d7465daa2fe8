/*
 * Spawns coin copies over time and hands each one the settings for its own flight. The fly calls
 * start a routine on this behaviour; the routine waits, places a copy of a template, then fills in
 * the copy's CoinFlight, which does the moving. Interface bursts share dialog_canvas_, which the
 * fly calls look up, so an interface routine started directly uses whatever the last lookup left
 * there.
 */
#include "rewards/coin_spawner.h"

#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/tween/object_tweens.h"
#include "platform/ui/rect_transform.h"
#include "rewards/coin_flight.h"

namespace dojo {

namespace {

// The coin's flight lives on the first Seq of the copy or its children.
CoinFlight* flight_of(platform::GameObject& copy) {
    CoinFlight* seq = copy.get_component_in_children<CoinFlight>(true);
    // Null is reported here and passed on; the routines then skip the settings for that copy and
    // carry on with the next coin.
    if (seq == nullptr)
        platform::Log::error("CoinSpawner: coin copy '" + copy.name() +
                             "' carries no Seq; it will not fly");
    return seq;
}

// A copy of `original` under `parent`, placed at a world position once parented. An interface
// copy is placed through its rectangle, or its first layout would put it back where the
// template's anchors say.
platform::GameObject& place_copy(platform::Scene& scene, const platform::GameObject& original,
                                 platform::GameObject* parent, platform::Vec3 position) {
    platform::GameObject& copy = scene.spawn(original, parent);
    if (auto* rect = copy.get_component<platform::RectTransform>())
        rect->set_position(position);
    else
        copy.transform().set_position(position);
    // Use the reference before the next co_await only: a coin destroys itself when its flight
    // ends, so it may be gone after a wait.
    return copy;
}

}  // namespace

void CoinSpawner::on_created() {
    // One spawner for the whole game: a second one takes itself away.
    if (instance && instance.get() != this) {
        scene().destroy(game_object());
        // Returning here keeps the duplicate from replacing the shared instance below.
        return;
    }
    instance = this;
}

void CoinSpawner::on_first_frame() {
    // Overwrites any interval set before the first frame, and equals the field's initial value.
    coin_interval_ = 0.025f;
}

void CoinSpawner::fly_interface_coins(platform::Vec3 start, platform::Vec3 end, int num_of_coins) {
    // Looked up again on every call. Running bursts read the field for each coin, so a new lookup
    // also decides the parent of their remaining coins.
    dialog_canvas_ = scene().find("DialogCanvas");
    start_routine(interface_coins_routine(start, end, num_of_coins));
}

void CoinSpawner::fly_coin_amount(platform::GameObject& start, platform::GameObject& end,
                                  CoinAmount amount) {
    (void)start;
    (void)end;
    (void)amount;
}

void CoinSpawner::fly_world_coins(platform::Vec3 start, platform::Vec3 end, int num_of_coins) {
    start_routine(world_coins_routine(start, end, num_of_coins));
}

void CoinSpawner::fly_interface_pile(platform::GameObject& spawn_point,
                                     platform::GameObject& first_destination_of_pile_of_coins,
                                     platform::GameObject& final_destination_of_coins,
                                     CoinAmount amount) {
    dialog_canvas_ = scene().find("DialogCanvas");
    start_routine(interface_pile_routine(spawn_point, first_destination_of_pile_of_coins,
                                         final_destination_of_coins, coin_count(amount)));
}

void CoinSpawner::fly_world_pile(platform::Vec3 spawn_point,
                                 platform::Vec3 first_destination_of_pile_of_coins,
                                 platform::Vec3 final_destination_of_coins, CoinAmount amount) {
    start_routine(world_pile_routine(spawn_point, first_destination_of_pile_of_coins,
                                     final_destination_of_coins, coin_count(amount)));
}

// Start and end are taken by value so that they live in the routine across its waits. The wait
// comes before each coin: 15 coins at 0.025 s take about 0.375 s, and a count of zero or less
// makes none.
platform::Routine CoinSpawner::interface_coins_routine(platform::Vec3 start, platform::Vec3 end,
                                                       int num_of_coins) {
    for (int i = 0; i < num_of_coins; ++i) {
        co_await platform::WaitForSeconds{coin_interval_};
        platform::GameObject& copy =
            place_copy(scene(), *interface_coin, dialog_canvas_.get(), start);
        // No wait may come between making the copy and these writes, because the flight starts on
        // the coin's first frame and reads them then.
        if (CoinFlight* seq = flight_of(copy)) {
            seq->kind = CoinFlight::Single;
            seq->destination = end;
        }
    }
}

platform::Routine CoinSpawner::world_coins_routine(platform::Vec3 start, platform::Vec3 end,
                                                   int num_of_coins) {
    for (int i = 0; i < num_of_coins; ++i) {
        co_await platform::WaitForSeconds{coin_interval_};
        platform::GameObject& copy = place_copy(scene(), *world_coin, nullptr, start);
        if (CoinFlight* seq = flight_of(copy)) {
            seq->kind = CoinFlight::World;
            seq->destination = end;
        }
    }
}

// Takes objects rather than positions and reads them anew for each coin, so later coins follow a
// label that moves. All three objects must therefore exist until the last coin is made.
platform::Routine CoinSpawner::interface_pile_routine(
    platform::Ref<platform::GameObject> spawn_point,
    platform::Ref<platform::GameObject> first_destination_of_pile_of_coins,
    platform::Ref<platform::GameObject> final_destination_of_coins, int num_of_coins) {
    for (int i = 0; i < num_of_coins; ++i) {
        // One coin per frame, whatever coin_interval_ says: a Big pile of 30 spreads over 30
        // frames, about half a second at 60 frames per second.
        co_await platform::NextFrame{};
        platform::GameObject& copy = place_copy(scene(), *interface_coin, dialog_canvas_.get(),
                                                spawn_point->transform().position());
        if (CoinFlight* seq = flight_of(copy)) {
            seq->kind = CoinFlight::Pile;
            seq->gather_point = first_destination_of_pile_of_coins->transform().position();
            seq->destination = final_destination_of_coins->transform().position();
        }
    }
}

// Unlike the interface pile, the points are fixed when the burst starts, so the objects they came
// from may vanish while it runs.
platform::Routine CoinSpawner::world_pile_routine(platform::Vec3 spawn_point,
                                                  platform::Vec3 first_destination_of_pile_of_coins,
                                                  platform::Vec3 final_destination_of_coins,
                                                  int num_of_coins) {
    for (int i = 0; i < num_of_coins; ++i) {
        co_await platform::NextFrame{};
        platform::GameObject& copy = place_copy(scene(), *world_coin, nullptr, spawn_point);
        if (CoinFlight* seq = flight_of(copy)) {
            seq->kind = CoinFlight::World;
            seq->gather_point = first_destination_of_pile_of_coins;
            seq->destination = final_destination_of_coins;
        }
    }
}

int CoinSpawner::coin_count(CoinAmount amount) const {
    switch (amount) {
        case Small:
            return kSmallAmountOfCoins;
        case Medium:
            return kMediumAmountOfCoins;
        case Big:
            return kBigAmountOfCoins;
    }
    // Reached by a number cast to CoinAmount that matches no enumerator, such as 7; the pile loop
    // then makes no coins.
    return 0;
}

void CoinSpawner::bounce(platform::GameObject& target) {
    // The end scale is read once, at the call, so give the target its intended size beforehand.
    platform::tweens::scale(target, target.transform().local_scale(), 0.2f)
        .ease(platform::Ease::OutBounce);
}

}  // namespace dojo
