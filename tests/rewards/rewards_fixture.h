#pragma once
// The game scene of GameTest plus the coin spawner with its two coin templates (each carrying a
// Seq and a probe that notes when each copy appears and goes), and a main camera.

#include <gtest/gtest.h>

#include <vector>

#include "../game/game_fixture.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene.h"
#include "rewards/coin_flight.h"
#include "rewards/coin_spawner.h"

namespace dojo::testing {

// One copy of a coin template: when it was made and when (and where) it went.
struct CoinLife {
    double made = -1.0;
    double gone = -1.0;
    platform::Vec3 made_at{0.0f};
    platform::Vec3 gone_at{0.0f};
    platform::GameObject* parent = nullptr;
};

// Sits on a coin template beside the Seq and writes each copy's life into a shared journal.
class CoinProbe : public platform::Cloneable<CoinProbe, platform::Behaviour> {
  public:
    std::vector<CoinLife>* journal = nullptr;

  protected:
    void on_created() override {
        if (game_object().is_template() || journal == nullptr) return;
        index_ = static_cast<int>(journal->size());
        journal->push_back({});
    }
    void on_first_frame() override {
        // The spawner has placed the copy by now; the flight has not moved it yet.
        if (index_ < 0) return;
        CoinLife& life = (*journal)[index_];
        life.made_at = game_object().transform().position();
        life.parent = game_object().parent();
    }
    void on_destroyed() override {
        // The journal belongs to the test, which is gone before its scene is torn down.
        if (index_ < 0 || scene().tearing_down()) return;
        (*journal)[index_].gone = scene().time().time();
        (*journal)[index_].gone_at = game_object().transform().position();
    }

  public:
    int index_ = -1;
};

class RewardsTest : public GameTest {
  protected:
    // Frames of 5 ms: the 25 ms pause between coins is five frames.
    static constexpr float kFrame = 0.005f;

    void SetUp() override {
        GameTest::SetUp();
        camera_ = &scene_.create("Main Camera");
        camera_->set_tag("MainCamera");
        camera_->transform().set_position({0.0f, 3.0f, -10.0f});

        coin_ = &make_coin_template("Coin", interface_coins_);
        coin_sprite_ = &make_coin_template("CoinSprite", world_coins_);
        platform::GameObject& spawner_object = scene_.create("CoinSpawner");
        spawner_object.set_active(false);
        spawner_ = &spawner_object.add_component<CoinSpawner>();
        spawner_->interface_coin = coin_;
        spawner_->world_coin = coin_sprite_;
        spawner_object.set_active(true);
    }

    platform::GameObject& make_coin_template(const char* name, std::vector<CoinLife>& journal) {
        platform::GameObject& t = scene_.create_template(name);
        t.add_component<CoinFlight>();
        t.add_component<CoinProbe>().journal = &journal;
        return t;
    }

    // Runs `seconds` of 5 ms frames, calling `each` after every frame.
    template <typename F>
    void run_frames(float seconds, F&& each) {
        const int n = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < n; ++i) {
            scene_.step(kFrame);
            each();
        }
    }
    void run_frames(float seconds) {
        run_frames(seconds, [] {});
    }
    double now() const { return scene_.time().time(); }

    platform::GameObject* camera_ = nullptr;
    platform::GameObject* coin_ = nullptr;
    platform::GameObject* coin_sprite_ = nullptr;
    CoinSpawner* spawner_ = nullptr;
    std::vector<CoinLife> interface_coins_;
    std::vector<CoinLife> world_coins_;
};

}  // namespace dojo::testing
