/*
 * Settles a broken arena piece in one pass of coins, burst, crumble sound and queued removal; a
 * piece without an Explosion only logs a warning, and the other steps still run.
 */
#include "hero/arena_piece_break.h"

#include <string>

#include "arena/explosion.h"
#include "game/sound_names.h"
#include "game/sounds.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "progress/progress_store.h"

namespace dojo {

namespace {
constexpr int kPieceCoins = 20;
}  // namespace

platform::Vec3 break_arena_piece(platform::GameObject& piece, std::string_view who) {
    const platform::Vec3 at = piece.transform().position();
    // Paid on every call, so callers check destroy_pending first; otherwise two contacts in one
    // frame would pay 40 coins for one piece.
    ProgressStore::instance->add_fight_coins(kPieceCoins);
    if (auto* explosion = piece.get_component<Explosion>())
        explosion->explode();
    else
        platform::Log::warning(std::string(who) + ": arena piece '" + piece.name() +
                               "' has no Explosion");
    play_sound(piece.scene(), sounds::kCrumble);
    // Removed at the end of the frame; its position was read above.
    piece.scene().destroy(piece);
    return at;
}

}  // namespace dojo
