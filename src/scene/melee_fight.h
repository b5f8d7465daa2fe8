#pragma once
// Which mechanic the running fight uses: melee in battle mode 0 and the story's boss fight, tap
// everywhere else.

namespace dojo::scene {

/// True while the fight being set up or running is a melee fight.
bool is_melee_fight();

}  // namespace dojo::scene
