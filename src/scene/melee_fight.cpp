#include "scene/melee_fight.h"

#include "game/gamemanager.h"

namespace dojo::scene {

bool melee_fight() {
    const Gamemanager* manager = Gamemanager::instance.get();
    if (manager == nullptr) return false;
    // The story's boss fight joins the melee fights once the ring's attackers land their blows
    // in this scene; until then the boss is fought with taps.
    return manager->battleMode && manager->GameType == Gamemanager::Normal;
}

}  // namespace dojo::scene
