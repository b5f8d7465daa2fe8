#pragma once
// The one shared coin spawner: makes coin copies one after another and hands each its flight
// (the Seq on the copy). Interface coins fly between two labels of the result screens; world
// coins fly from a broken arena piece or a killed enemy up into the air and on to the hero.
// The flights are decoration: callers change the coin counters themselves.
//
// The routines run on the spawner, so start them there:
//   CoinSpawner::instance->start_routine(
//       CoinSpawner::instance->SpawnPileOfCoinsIEnumeratorworld(from, gather, to, 5));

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
        SMALL = 0,
        MEDIUM = 1,
        BIG = 2,
    };
    static constexpr int SMALL_AMOUNT_OF_COINS = 5;
    static constexpr int MEDIUM_AMOUNT_OF_COINS = 20;
    static constexpr int BIG_AMOUNT_OF_COINS = 30;

    // The single shared spawner; the first one created.
    static inline platform::Ref<CoinSpawner> instance;

    // Authored with the scene.
    platform::Ref<platform::GameObject> coin;        // interface coin template, with a Seq
    platform::Ref<platform::GameObject> coinSprite;  // world coin template, with a Seq
    // Declared for the scene; no operation reads them.
    float scaleMultiple = 1.0f;
    platform::Ref<platform::GameObject> startPosition;
    platform::Ref<platform::GameObject> endPosition;

    /// Flies `numOfCoins` interface coins from `start` to `end` (world positions) under the
    /// "DialogCanvas".
    void SpawnCoins(platform::Vec3 start, platform::Vec3 end, int numOfCoins);
    /// Does nothing; kept for the scene's bindings.
    void SpawnCoins(platform::GameObject& start, platform::GameObject& end, CoinAmount amount);
    /// Flies `numOfCoins` world coins from `start` to `end`.
    void SpawnCoinsWorld(platform::Vec3 start, platform::Vec3 end, int numOfCoins);
    /// A pile of interface coins from `spawnPoint`, gathering at `firstDestinationOfPileOfCoins`.
    void SpawnPileOfCoins(platform::GameObject& spawnPoint,
                          platform::GameObject& firstDestinationOfPileOfCoins,
                          platform::GameObject& finalDestinationOfCoins, CoinAmount amount);
    /// A pile of world coins: from `spawnPoint` up to the gathering point, then to the hero.
    void SpawnPileOfCoinsworld(platform::Vec3 spawnPoint,
                               platform::Vec3 firstDestinationOfPileOfCoins,
                               platform::Vec3 finalDestinationOfCoins, CoinAmount amount);

    // The burst routines: for each coin, wait, then make it.
    platform::Routine SpawnCoinsIEnumerator(platform::Vec3 start, platform::Vec3 end,
                                            int numOfCoins);
    platform::Routine SpawnCoinsIEnumeratorworld(platform::Vec3 start, platform::Vec3 end,
                                                 int numOfCoins);
    platform::Routine SpawnPileOfCoinsIEnumerator(
        platform::Ref<platform::GameObject> spawnPoint,
        platform::Ref<platform::GameObject> firstDestinationOfPileOfCoins,
        platform::Ref<platform::GameObject> finalDestinationOfCoins, int numOfCoins);
    platform::Routine SpawnPileOfCoinsIEnumeratorworld(platform::Vec3 spawnPoint,
                                                       platform::Vec3 firstDestinationOfPileOfCoins,
                                                       platform::Vec3 finalDestinationOfCoins,
                                                       int numOfCoins);

    /// 5, 20 or 30 coins for SMALL, MEDIUM, BIG; 0 for any other value.
    int GetNumOfCoins(CoinAmount amount) const;
    /// Bounces `target`'s scale to its own current scale over 0.2 s.
    void BounceAnimation(platform::GameObject& target);

  protected:
    void on_created() override;
    void on_first_frame() override;

  private:
    float delayTime = 0.025f;                          // pause between two coins of a burst
    platform::Ref<platform::GameObject> dialogCanvas;  // parent of interface coins
};

}  // namespace dojo
