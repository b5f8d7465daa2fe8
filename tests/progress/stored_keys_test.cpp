/*
 * Pins which kind of value stored_key_kind reports for a key, going by the key's text alone, with
 * no store or scene involved. Keys it does not recognise give an empty optional.
 */
#include "progress/stored_keys.h"

#include <gtest/gtest.h>

namespace dojo {
namespace {

using platform::StoreKind;

TEST(StoredKeys, EveryKeyOfTheProgressTableHasTheKindTheGameReads) {
    struct Case {
        const char* key;
        std::optional<StoreKind> kind;
    };
    // Numbered keys need their numbers in full: MISSION_COMPLETED3--1-0 parses as level -1 and
    // stage 0, while MISSION_COMPLETED3-2 has no stage and MISSION_COMPLETED3-2-x has no number
    // there. WEAPON3 and BEST_SCORE3 likewise lack theirs.
    const Case cases[] = {
        {"LEVEL3", StoreKind::Int},
        {"MISSIONLEVEL3", StoreKind::Int},
        {"LEVEL_COMPLETED30", StoreKind::Int},
        {"LEVEL_COMPLETED3-1", StoreKind::Int},
        {"MISSION_COMPLETED3-2-1", StoreKind::Int},
        {"MISSION_COMPLETED3--1-0", StoreKind::Int},
        {"TOTAL_KILL_COMPLETED3", StoreKind::Int},
        {"COIN_COMPLETED3", StoreKind::Int},
        {"TUTORIAL3", StoreKind::Int},
        {"TOTAL_GAME3", StoreKind::Int},
        {"COIN3", StoreKind::Int},
        {"VORR3", StoreKind::Float},
        {"DEFAULT_WEAPON3", StoreKind::Int},
        {"WEAPON30", StoreKind::Int},
        {"WEAPON312", StoreKind::Int},
        {"0BEST_SCORE3", StoreKind::Int},
        {"1BEST_SCORE3", StoreKind::Int},
        {"totalscore3", StoreKind::Int},
        {"CURRENT_HEAD", StoreKind::Int},
        {"CURRENT_WEAPON", StoreKind::Int},
        {"HEADList", StoreKind::Text},
        {"WEAPONList", StoreKind::Text},
        // Not the game's: they keep whatever kind they are given.
        {"TOTAL_KILL3", std::nullopt},
        {"MISSION_COMPLETED3-2", std::nullopt},
        {"MISSION_COMPLETED3-2-x", std::nullopt},
        {"WEAPON3", std::nullopt},
        {"BEST_SCORE3", std::nullopt},
        {"CURRENT_SHIELD", std::nullopt},
        {"SHIELDList", std::nullopt},
        {"VOLUME3", std::nullopt},
    };
    // Comparing optionals checks presence and kind together, so a recognised key with the wrong
    // kind fails too.
    for (const Case& c : cases) EXPECT_EQ(stored_key_kind(c.key), c.kind) << c.key;
}

}  // namespace
}  // namespace dojo
