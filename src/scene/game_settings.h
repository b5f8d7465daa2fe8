#pragma once
// The deployment settings (assets/settings.json): the values that change between a developer's
// build and a store build, kept out of the code. The file is edited by hand, so every fault comes
// back as one error naming the file and the field; unknown fields are refused as the typos they
// usually are.
//
// {"adUnitId": "...", "rewardedAdUnitId": "...", "keyword": "...",
//  "storePageAddress": "https://...", "physicsStep": 0.02, "advertsFailLoads": false}

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace dojo {

struct GameSettings {
    std::string ad_unit_id;           // interstitial ad unit; required, not empty
    std::string rewarded_ad_unit_id;  // rewarded ad unit; optional (none: no rewarded advert), not
                                      // empty when given
    std::string keyword;              // targeting keyword of every advert request; required
    std::string store_page_address;   // the game's app-store page, opened by the rate button;
                                      // required, "https://..."
    float physics_step = 0.02f;       // seconds per physics step; optional, in (0, 0.1]
    bool adverts_fail_loads = false;  // optional: the local advert service fails every load, so a
                                      // developer can play the no-advert path
};

/// The settings held in `json_text`; `file_name` only names the file in errors.
platform::Result<GameSettings> load_game_settings(std::string_view json_text,
                                                  std::string_view file_name);

/// The settings in the file at `path` (errors name the path as given).
platform::Result<GameSettings> load_game_settings_file(const std::filesystem::path& path);

}  // namespace dojo
