// The main menu: the coin label, the fight type of the coming fight, the belt rank and the strip
// of stages around the current one, the preparation of the arena, and the title animation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "missions/mainmenucontroller.h"
#include "missions_fixture.h"
#include "platform/math/math.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dojo::testing {
namespace {

using P = PlayerPreferences;
using platform::Color;

class MainMenuTest : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        // Level 0: stages 1-3, level 1: stages 4-5.
        auto& levels = missions_->missions.itemList;
        levels[0].Name = "White";
        levels[1].Name = "Yellow";
        for (int i = 0; i < 2; ++i) levels[1].itemList[i].stageID = 4 + i;
        manager_->beltsColor = kColours;

        menu_ = &screens_[0]->add_component<mainmenucontroller>();
        menu_->coinText = &label("CoinText");
        menu_->beltText = &label("BeltText");
        menu_->unratedBelt = &image("UnratedBelt");
        menu_->nextBelt = &image("NextBelt");
        menu_->beltshineparticle = &scene_.create("BeltShine", screens_[0]);
        for (int i = 0; i < 3; ++i) {
            menu_->missions.push_back(&label("Stage" + std::to_string(i)));
            menu_->beltImageMission.push_back(&image("Badge" + std::to_string(i)));
        }
        menu_->beltObj = &scene_.create("BeltObj", screens_[0]);
        for (auto* piece : {&menu_->bg, &menu_->shield, &menu_->kilic1, &menu_->kilic2,
                            &menu_->tavikText, &menu_->fightText, &menu_->middleText})
            *piece = &scene_.create("Piece", screens_[0]);
        menu_->shield->add_component<platform::Image>();
        menu_->gmmanager = manager_;
    }

    platform::Text& label(const std::string& name) {
        return scene_.create(name, screens_[0]).add_component<platform::Text>("authored");
    }
    platform::Image& image(const std::string& name) {
        return scene_.create(name, screens_[0]).add_component<platform::Image>();
    }
    void open_menu() { main_state_->change_state(0); }
    // The boss of `level` is due: its last stage is recorded.
    void boss_due(int level) {
        const int last = static_cast<int>(missions_->missions.itemList[level].itemList.size()) - 1;
        play(level, last);
        prefs_->SetMissionCompleted(level, last);
    }

    // The strip as shown: a visible text, "badge <belt>" for a visible badge, "" for neither.
    std::vector<std::string> strip() const {
        std::vector<std::string> out;
        for (int i = 0; i < 3; ++i) {
            const platform::Text& text = *menu_->missions[i];
            const platform::Image& badge = *menu_->beltImageMission[i];
            std::string place;
            if (text.game_object().active_self()) place = text.text;
            if (badge.game_object().active_self())
                for (std::size_t b = 0; b < kColours.size(); ++b)
                    if (badge.color == kColours[b]) place += "badge " + std::to_string(b);
            out.push_back(place);
        }
        return out;
    }
    static bool shown(const platform::Image& image) { return image.game_object().active_self(); }
    std::string arena() const { return environment_->currentEnvironment->game_object().name(); }

    const std::vector<Color> kColours = {
        {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.9f, 0.1f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f}};
    mainmenucontroller* menu_ = nullptr;
};

using Strip = std::vector<std::string>;

TEST_F(MainMenuTest, FreshInstallIsUnratedAndShowsTheFirstStages) {
    store_->set_int(P::TOTALCOIN, 250);
    stage(0, 0).gameType = Gamemanager::ProtectToSword;
    open_menu();
    EXPECT_EQ(menu_->coinText->text, "250");
    EXPECT_EQ(manager_->GameType, Gamemanager::ProtectToSword);
    EXPECT_EQ(arena(), "Arena1") << "the arena of the coming fight's type";
    EXPECT_EQ(menu_->beltText->text, "UNRATED");
    EXPECT_TRUE(shown(*menu_->unratedBelt));
    EXPECT_FALSE(shown(*menu_->nextBelt));
    EXPECT_TRUE(menu_->beltshineparticle->active_self());
    EXPECT_EQ(strip(), (Strip{"-", "1", "2"}));
    EXPECT_FALSE(menu_->beltObj->active_self());
}

TEST_F(MainMenuTest, AfterTheFirstBeltTheRankIsItsLevelsName) {
    store_->set_int(P::TOTALCOIN, 7);
    play(1, 0);
    open_menu();
    EXPECT_EQ(menu_->coinText->text, "7");
    EXPECT_EQ(manager_->GameType, Gamemanager::Normal);
    EXPECT_EQ(arena(), "Arena0");
    EXPECT_EQ(menu_->beltText->text, "White");
    EXPECT_FALSE(shown(*menu_->unratedBelt));
    ASSERT_TRUE(shown(*menu_->nextBelt));
    EXPECT_EQ(menu_->nextBelt->color, kColours[1]) << "the belt being played for";
    EXPECT_EQ(strip(), (Strip{"badge 0", "4", "5"}));
}

TEST_F(MainMenuTest, StripAroundTheCurrentStage) {
    struct Case {
        int level, stage;
        Strip expected;
    };
    for (const Case& c : {Case{0, 1, {"1", "2", "3"}}, Case{0, 2, {"2", "3", "badge 0"}},
                          Case{1, 1, {"4", "5", "badge 1"}}}) {
        play(c.level, c.stage);
        open_menu();
        EXPECT_EQ(strip(), c.expected) << "level " << c.level << " stage " << c.stage;
        EXPECT_FALSE(menu_->beltObj->active_self());
    }
}

TEST_F(MainMenuTest, BossDueShowsTheBeltFoughtForAndIsAlwaysNormal) {
    stage(0, 2).gameType = Gamemanager::ProtectToSword;
    boss_due(0);
    open_menu();
    EXPECT_EQ(manager_->GameType, Gamemanager::Normal);
    EXPECT_EQ(arena(), "Arena0");
    EXPECT_EQ(strip(), (Strip{"3", "badge 0", "5"}));
    EXPECT_TRUE(menu_->beltObj->active_self());

    // The next opening shows the middle number again.
    play(1, 0);
    open_menu();
    EXPECT_EQ(strip(), (Strip{"badge 0", "4", "5"}));
    EXPECT_FALSE(menu_->beltObj->active_self());

    // The last boss of all has nothing after it.
    boss_due(1);
    open_menu();
    EXPECT_EQ(strip(), (Strip{"5", "badge 1", "-"}));
    EXPECT_TRUE(menu_->beltObj->active_self());
}

TEST_F(MainMenuTest, AllLevelsFinishedEndsTheStripAndPlaysNormal) {
    manager_->GameType = Gamemanager::ProtectToSword;
    play(2, 0);
    log_->clear();
    open_menu();
    EXPECT_EQ(manager_->GameType, Gamemanager::Normal);
    EXPECT_EQ(arena(), "Arena0");
    EXPECT_EQ(strip(), (Strip{"badge 1", "END", "-"}));
    EXPECT_FALSE(menu_->beltObj->active_self());
    EXPECT_FALSE(shown(*menu_->nextBelt));
    EXPECT_FALSE(menu_->beltshineparticle->active_self());
    EXPECT_EQ(log_->count(platform::LogLevel::Error), 0);
}

TEST_F(MainMenuTest, AllLevelsFinishedRanksWithTheHighestBeltWon) {
    // Straight after the last boss, the menu still showed the belt before it; a fresh start
    // showed none.
    play(1, 0);
    open_menu();
    ASSERT_EQ(menu_->beltText->text, "White");
    play(2, 0);
    open_menu();
    EXPECT_EQ(menu_->beltText->text, "Yellow");
    EXPECT_FALSE(shown(*menu_->unratedBelt));

    menu_->beltText->text = "";
    open_menu();
    EXPECT_EQ(menu_->beltText->text, "Yellow");
}

TEST_F(MainMenuTest, OpeningPreparesTheHeroAndClearsTheLastFight) {
    hero_->transform().set_position({2.0f, 0.0f, -1.0f});
    start_fight(2);
    Gamemanager::start = false;
    P::COIN = 40;
    P::POINT = 900;
    open_menu();
    frames(1);
    EXPECT_EQ(hero_->transform().position(), platform::vec3::zero);
    EXPECT_EQ(P::COIN, 0);
    EXPECT_EQ(P::POINT, 0);
    EXPECT_TRUE(live_children(*enemies_).empty());
}

TEST_F(MainMenuTest, TitleAnimationCrossesTheSwordsAndTurnsTheShield) {
    open_menu();
    menu_->titleAnim();
    EXPECT_FALSE(menu_->kilic1->active_self());
    EXPECT_FALSE(menu_->middleText->active_self());
    EXPECT_TRUE(menu_->bg->active_self());
    EXPECT_TRUE(menu_->shield->active_self());
    const platform::Image& shield = *menu_->shield->get_component<platform::Image>();
    EXPECT_FLOAT_EQ(shield.alpha(), 0.0f);

    run_for(1.25f);  // the punch is over
    EXPECT_FLOAT_EQ(shield.alpha(), 1.0f);
    ASSERT_TRUE(menu_->kilic1->active_self());
    ASSERT_TRUE(menu_->kilic2->active_self());
    EXPECT_EQ(menu_->kilic2->transform().local_position(), platform::Vec3(-373.0f, 403.0f, 0.0f));

    run_for(1.0f);  // both swords have landed
    EXPECT_EQ(menu_->kilic1->transform().local_position(), platform::Vec3(0.0f, -240.0f, 0.0f));
    EXPECT_EQ(menu_->kilic2->transform().local_position(), platform::Vec3(0.0f, -240.0f, 0.0f));
    EXPECT_TRUE(menu_->middleText->active_self());

    run_for(5.0f);  // about half a turn of the shield
    const float z = menu_->shield->transform().local_euler_angles().z;
    EXPECT_GT(z, 120.0f);
    EXPECT_LT(z, 240.0f);
    EXPECT_EQ(menu_->shield->transform().local_scale(), platform::vec3::one);

    // Playing it again starts from a still, upright shield.
    menu_->titleAnim();
    EXPECT_EQ(menu_->shield->transform().local_rotation(), platform::identity_rotation());
    run_for(1.0f);
    EXPECT_EQ(menu_->shield->transform().local_rotation(), platform::identity_rotation());
}

}  // namespace
}  // namespace dojo::testing
