#pragma once
// The one shared coin spawner: makes coin copies one after another and hands each its flight
// (the Seq on the copy). Interface coins fly between two labels of the result screens; world
// coins fly from a broken arena piece or a killed enemy up into the air and on to the hero.
// The flights are decoration: callers change the coin counters themselves.
//
// The routines run on the spawner, so start them there:
//   CoinSpawner::instance->start_routine(
//       CoinSpawner::instance->world_pile_routine(from, gather, to, 5));

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/math/vec.h"

namespace dojo {

class CoinSpawner : public platform::Cloneable<CoinSpawner, platform::Behaviour> {
  public:
    enum CoinAmount : std::int32_t {
        Small = 0,
        Medium = 1,
        Big = 2,
    };
    static constexpr int kSmallAmountOfCoins = 5;
    static constexpr int kMediumAmountOfCoins = 20;
    static constexpr int kBigAmountOfCoins = 30;

    // The single shared spawner; the first one created.
    static inline platform::Ref<CoinSpawner> instance;

    // Authored with the scene.
    platform::Ref<platform::GameObject> interface_coin;  // interface coin template, with a Seq
    platform::Ref<platform::GameObject> world_coin;      // world coin template, with a Seq
    // Declared for the scene; no operation reads them.
    float scale_multiple = 1.0f;
    platform::Ref<platform::GameObject> start_position;
    platform::Ref<platform::GameObject> end_position;

    /// Flies `numOfCoins` interface coins from `start` to `end` (world positions) under the
    /// "DialogCanvas".
    void fly_interface_coins(platform::Vec3 start, platform::Vec3 end, int num_of_coins);
    /// Does nothing; kept for the scene's bindings.
    void fly_coin_amount(platform::GameObject& start, platform::GameObject& end, CoinAmount amount);
    /// Flies `numOfCoins` world coins from `start` to `end`.
    void fly_world_coins(platform::Vec3 start, platform::Vec3 end, int num_of_coins);
    /// A pile of interface coins from `spawnPoint`, gathering at `firstDestinationOfPileOfCoins`.
    void fly_interface_pile(platform::GameObject& spawn_point,
                            platform::GameObject& first_destination_of_pile_of_coins,
                            platform::GameObject& final_destination_of_coins, CoinAmount amount);
    /// A pile of world coins: from `spawnPoint` up to the gathering point, then to the hero.
    void fly_world_pile(platform::Vec3 spawn_point,
                        platform::Vec3 first_destination_of_pile_of_coins,
                        platform::Vec3 final_destination_of_coins, CoinAmount amount);

    // The burst routines: for each coin, wait, then make it.
    platform::Routine interface_coins_routine(platform::Vec3 start, platform::Vec3 end,
                                              int num_of_coins);
    platform::Routine world_coins_routine(platform::Vec3 start, platform::Vec3 end,
                                          int num_of_coins);
    platform::Routine interface_pile_routine(
        platform::Ref<platform::GameObject> spawn_point,
        platform::Ref<platform::GameObject> first_destination_of_pile_of_coins,
        platform::Ref<platform::GameObject> final_destination_of_coins, int num_of_coins);
    platform::Routine world_pile_routine(platform::Vec3 spawn_point,
                                         platform::Vec3 first_destination_of_pile_of_coins,
                                         platform::Vec3 final_destination_of_coins,
                                         int num_of_coins);

    /// 5, 20 or 30 coins for SMALL, MEDIUM, BIG; 0 for any other value.
    int coin_count(CoinAmount amount) const;
    /// Bounces `target`'s scale to its own current scale over 0.2 s.
    void bounce(platform::GameObject& target);

  protected:
    void on_created() override;
    void on_first_frame() override;

  private:
    float coin_interval_ = 0.025f;                       // pause between two coins of a burst
    platform::Ref<platform::GameObject> dialog_canvas_;  // parent of interface coins
};

}  // namespace dojo
