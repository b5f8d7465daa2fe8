/*
 * Turns JSON text into a CameraSpots, or into the first fault met on the way. The file variant
 * reads the text and hands it to load_camera_spots, which parses it and lets read_spots work
 * through the top-level objects in a fixed order, with read_director and read_boss_intro for the
 * two that nest further. They all rest on read_object, which checks an object's field names and
 * then writes its values through pointers into the result. A Fault passes up unchanged, while a
 * JsonPlace is extended on the way down so that the message can say where it arose.
 */
#include "camera/camera_spots_loader.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/text_file.h"
#include "platform/json/json_describe.h"
#include "platform/json/json_fields.h"
#include "platform/json/json_place.h"
#include "platform/json/json_record.h"

namespace dojo {

namespace {

using nlohmann::json;
using platform::JsonPlace;
using SpotsResult = platform::Result<CameraSpots>;
// An error text, or nothing when the part read was sound.
using Fault = std::optional<std::string>;

// A required field of an object and where its value goes.
struct Field {
    std::string_view name;
    // The type of the member pointed to decides what JSON is expected: a float*, Vec2* or Vec3*
    // each selects its own reader in read_object, so a field's shape is stated nowhere else.
    std::variant<float*, platform::Vec2*, platform::Vec3*> out;
};

// The object under `name` of `parent`, holding exactly `fields` (and `optional` ones, which the
// caller reads), each read into its place.
Fault read_object(const json& parent, std::string_view name, const JsonPlace& place,
                  std::initializer_list<Field> fields,
                  std::initializer_list<std::string_view> optional = {}) {
    const JsonPlace at = place.field(name);
    const json* value = nullptr;
    // Looked up with find, since indexing a const json by an absent key is undefined and at()
    // would throw.
    if (auto found = parent.find(name); found != parent.end()) value = &*found;
    if (value == nullptr) return place(platform::json_field_name(name) + " is missing");
    // Reported against the parent's place, because the message already names this object; faults
    // inside it use `at` instead.
    if (Fault f = platform::json_object_at(*value, platform::json_field_name(name), place))
        return f;
    // Optional names join only the known list. They pass the unknown-field check but are not
    // demanded, so the caller has to test for them itself.
    std::vector<std::string_view> required, known;
    for (const Field& field : fields) required.push_back(field.name);
    known = required;
    known.insert(known.end(), optional.begin(), optional.end());
    // Unknown names are looked for before missing ones, so a misspelt "heigth" is reported as such
    // and not as an absent "height".
    if (Fault f = platform::json_unknown_field_at(*value, known, at)) return f;
    if (Fault f = platform::json_missing_field_at(*value, required, at)) return f;
    // Values are written as they are read. When the third field fails, the first two have already
    // been stored, so after a fault the caller must not use the target.
    for (const Field& field : fields) {
        Fault f = std::visit(
            [&](auto* out) -> Fault {
                using T = std::remove_pointer_t<decltype(out)>;
                // Must be resolved at compile time: the lambda is instantiated for each pointer
                // type, and the readers not meant for that type would otherwise have to accept it
                // too. The last branch takes whatever is not float or Vec2, so a new alternative
                // in Field needs its own branch.
                if constexpr (std::is_same_v<T, float>)
                    return platform::json_read_float_at(*value, field.name, *out, at);
                else if constexpr (std::is_same_v<T, platform::Vec2>)
                    return platform::json_read_vec2_at(*value, field.name, *out, at);
                else
                    return platform::json_read_vec3_at(*value, field.name, *out, at);
            },
            field.out);
        if (f) return f;
    }
    return std::nullopt;
}

Fault read_mode(const json& modes, std::string_view name, const JsonPlace& place,
                CameraModeSpot& out) {
    if (Fault f =
            read_object(modes, name, place,
                        {{"distance", &out.distance}, {"height", &out.height}, {"side", &out.side}},
                        {"aimHeight"}))
        return f;
    // at() throws on an absent key; read_object has just shown that this one is there.
    const json& mode = modes.at(name);
    // Leaving aim_height unset differs from setting 0: unset keeps the aim height of the mode
    // before, while an authored 0 replaces it.
    if (!mode.contains("aimHeight")) return std::nullopt;
    float aim = 0.0f;
    if (Fault f = platform::json_read_float_at(mode, "aimHeight", aim, place.field(name))) return f;
    out.aim_height = aim;
    return std::nullopt;
}

Fault read_director(const json& root, const JsonPlace& place, DirectorSpots& d) {
    // "slowMotion" and "modes" are listed as optional only to get past the unknown-field check.
    // Both are still required: read_object reports the first when it is absent, and the contains()
    // test below the second.
    if (Fault f = read_object(root, "director", place,
                              {{"startAimHeight", &d.start_aim_height},
                               {"menuPosition", &d.menu_position},
                               {"menuAngles", &d.menu_angles},
                               {"frontOfHeroDistance", &d.front_of_hero_distance}},
                              {"slowMotion", "modes"}))
        return f;
    const json& director = root.at("director");
    const JsonPlace at = place.field("director");
    if (Fault f = read_object(director, "slowMotion", at,
                              {{"timeScale", &d.slow_motion_time_scale},
                               {"distance", &d.slow_motion_distance},
                               {"height", &d.slow_motion_height}}))
        return f;
    // One table drives both the check for unknown modes and the reading, so a new mode needs a
    // member in DirectorSpots and one entry here.
    const std::pair<std::string_view, CameraModeSpot*> modes[] = {
        {"menu", &d.menu},
        {"follow", &d.follow},
        {"guardSword", &d.guard_sword},
        {"heroReached", &d.hero_reached},
        {"swordReached", &d.sword_reached},
        {"beltAward", &d.belt_award},
        {"shop", &d.shop},
        {"farLow", &d.far_low},
        {"tutorial", &d.tutorial},
        {"hold", &d.hold}};
    std::vector<std::string_view> names;
    for (const auto& [name, spot] : modes) names.push_back(name);
    if (!director.contains("modes")) return at(platform::json_field_name("modes") + " is missing");
    const json& list = director.at("modes");
    const JsonPlace in_modes = at.field("modes");
    if (Fault f = platform::json_object_at(list, platform::json_field_name("modes"), at)) return f;
    // Catches only surplus modes. An absent one is reported by read_mode when the loop reaches its
    // name.
    if (Fault f = platform::json_unknown_field_at(list, names, in_modes)) return f;
    for (const auto& [name, spot] : modes)
        if (Fault f = read_mode(list, name, in_modes, *spot)) return f;
    return std::nullopt;
}

Fault read_boss_intro(const json& root, const JsonPlace& place, CameraSpots& s) {
    // The yaws reach `s` only after both spots have been read, whereas the positions are written
    // directly.
    float hero_yaw = 0.0f, boss_yaw = 0.0f;
    if (Fault f = read_object(root, "bossIntro", place,
                              {{"angles", &s.boss_intro_angles},
                               {"center", &s.boss_intro_center},
                               {"halfSize", &s.boss_intro_half_size}},
                              {"heroSpot", "bossSpot"}))
        return f;
    const json& intro = root.at("bossIntro");
    const JsonPlace at = place.field("bossIntro");
    if (Fault f = read_object(intro, "heroSpot", at,
                              {{"position", &s.boss_stage_hero.position}, {"yaw", &hero_yaw}}))
        return f;
    if (Fault f = read_object(intro, "bossSpot", at,
                              {{"position", &s.boss_stage_boss.position}, {"yaw", &boss_yaw}}))
        return f;
    s.boss_stage_hero.yaw = hero_yaw;
    s.boss_stage_boss.yaw = boss_yaw;
    return std::nullopt;
}

Fault read_spots(const json& root, const JsonPlace& place, CameraSpots& s) {
    if (Fault f = platform::json_object_at(root, "the camera spots", place)) return f;
    // Has to name each object read below; one left out would be refused as unknown before its
    // reader ran.
    const std::vector<std::string_view> parts = {"main",    "director", "menu",      "level",
                                                 "victory", "shop",     "bossIntro", "stand"};
    if (Fault f = platform::json_unknown_field_at(root, parts, place)) return f;
    if (Fault f = read_object(root, "main", place,
                              {{"position", &s.main.position},
                               {"angles", &s.main.angles},
                               {"fieldOfView", &s.main_field_of_view},
                               {"minHorizontalFieldOfView", &s.main_min_horizontal_field_of_view}}))
        return f;
    if (Fault f = read_director(root, place, s.director)) return f;
    if (Fault f = read_object(root, "menu", place,
                              {{"position", &s.menu_position}, {"lookAlong", &s.menu_look}}))
        return f;
    if (Fault f = read_object(root, "level", place,
                              {{"position", &s.level.position},
                               {"angles", &s.level.angles},
                               {"angularSpeed", &s.level_angular_speed}}))
        return f;
    if (Fault f = read_object(root, "victory", place,
                              {{"position", &s.victory.position}, {"angles", &s.victory.angles}}))
        return f;
    if (Fault f = read_object(root, "shop", place,
                              {{"position", &s.shop_position},
                               {"turnSpeed", &s.shop_turn_speed},
                               {"distance", &s.shop_distance},
                               {"height", &s.shop_height},
                               {"smoothing", &s.shop_smoothing}}))
        return f;
    if (Fault f = read_boss_intro(root, place, s)) return f;
    // The last part's outcome stands for the whole: nothing returned here means that every part
    // was read.
    return read_object(root, "stand", place,
                       {{"standPosition", &s.stand_position},
                        {"fieldOfView", &s.stand_field_of_view},
                        {"facing", &s.stand_facing},
                        {"figureHeight", &s.stand_figure_height},
                        {"landscapeSpot", &s.stand_landscape_spot},
                        {"landscapeShare", &s.stand_landscape_share},
                        {"portraitSpot", &s.stand_portrait_spot},
                        {"portraitShare", &s.stand_portrait_share}});
}

}  // namespace

SpotsResult load_camera_spots(std::string_view json_text, std::string_view file_name) {
    const JsonPlace file = JsonPlace::in_file(file_name);
    auto parsed = platform::parse_json(json_text);
    if (!parsed) return SpotsResult::fail(file(parsed.error()));
    // Filled locally and returned only on success, so a half-read set never reaches the caller.
    CameraSpots spots;
    // This fault already carries its place, file included, unlike the parser's error above, which
    // is wrapped with the file here.
    if (Fault f = read_spots(*parsed, file, spots)) return SpotsResult::fail(*f);
    return SpotsResult::ok(spots);
}

SpotsResult load_camera_spots_file(const std::filesystem::path& path) {
    auto text = platform::read_text_file(path);
    if (!text) return SpotsResult::fail(text.error());
    return load_camera_spots(*text, path.string());
}

}  // namespace dojo
