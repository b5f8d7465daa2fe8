#pragma once
// Which mechanic the running fight uses: melee in battle mode 0, tap everywhere else (the
// story's boss fight included, for now).

namespace dojo::scene {

/// True while the fight being set up or running is a melee fight.
bool melee_fight();

}  // namespace dojo::scene
