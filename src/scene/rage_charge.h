#pragma once
// What charges the hero's rage gauge: each ordinary enemy killed in a story fight adds one kill.

namespace dojo::scene {

/// One kill's charge of the rage gauge; battle fights charge nothing.
void charge_rage_for_kill();

}  // namespace dojo::scene
