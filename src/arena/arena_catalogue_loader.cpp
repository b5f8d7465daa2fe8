/*
 * Turns catalogue JSON into an ArenaCatalogue by descending through small readers: the file loader
 * hands its text to the text loader, which parses it and passes the root down through piece kinds,
 * safe area and arenas to single walls and pieces. The readers write into their output argument
 * and return a fault, and the first fault goes straight back up to become the failed result. A
 * JsonPlace travels down beside the values so that an error can tell where it arose. Piece kinds
 * have to be read before arenas, because pieces are resolved against them.
 */
#include "arena/arena_catalogue_loader.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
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
using CatalogueResult = platform::Result<ArenaCatalogue>;
// An error text, or nothing when the part read was sound.
using Fault = std::optional<std::string>;

struct ShapeName {
    std::string_view name;
    platform::MeshShape shape;
};
// read_shape spells these names out again in its fault text, so a shape added here has to be added
// there too, and the array size raised.
constexpr std::array<ShapeName, 5> kShapeNames = {{{"box", platform::MeshShape::Box},
                                                   {"sphere", platform::MeshShape::Sphere},
                                                   {"capsule", platform::MeshShape::Capsule},
                                                   {"cylinder", platform::MeshShape::Cylinder},
                                                   {"plane", platform::MeshShape::Plane}}};

// Matches the name exactly, case included: "box" gives Box, while "Box" runs through the whole
// table and ends in the fault. `out` is written on a match alone.
Fault read_shape(const json& object, const JsonPlace& place, platform::MeshShape& out) {
    std::string name;
    if (Fault f = platform::json_read_string_at(object, "shape", name, place)) return f;
    for (const ShapeName& known : kShapeNames) {
        if (known.name != name) continue;
        out = known.shape;
        return std::nullopt;
    }
    return place(platform::json_field_name("shape") +
                 " must be one of box, sphere, capsule, cylinder, plane, not " +
                 platform::json_shown(object.at("shape")));
}

// Takes `fields` by value, so a caller can pass the extra names its own record carries and the
// five shared ones are appended to that copy. For the ground this lets scrollSpeed through, which
// read_arena then reads itself.
Fault read_part(const json& value, const JsonPlace& place, std::vector<std::string_view> fields,
                ShapedPart& out) {
    for (std::string_view f : {"shape", "size", "position", "material", "color"})
        fields.push_back(f);
    if (Fault f = platform::json_record_at(value, "a part", fields, place)) return f;
    if (Fault f = read_shape(value, place, out.shape)) return f;
    if (Fault f = platform::json_read_vec3_at(value, "size", out.size, place)) return f;
    if (Fault f = platform::json_read_vec3_at(value, "position", out.position, place)) return f;
    if (Fault f = platform::json_read_string_at(value, "material", out.material, place)) return f;
    return platform::json_read_color_at(value, "color", out.color, place);
}

Fault read_wall(const json& value, const JsonPlace& place, ArenaWall& out) {
    if (Fault f = platform::json_record_at(value, "a wall", {"position", "yaw", "length", "height"},
                                           place))
        return f;
    if (Fault f = platform::json_read_vec3_at(value, "position", out.position, place)) return f;
    if (Fault f = platform::json_read_float_at(value, "yaw", out.yaw, place)) return f;
    if (Fault f = platform::json_read_float_at(value, "length", out.length, place)) return f;
    return platform::json_read_float_at(value, "height", out.height, place);
}

// Turns the kind's tag into its index in `kinds`, so the result holds only while that list keeps
// its order. If "environmentYELLOW" is the third kind, its pieces get kind 2.
Fault read_piece(const json& value, const JsonPlace& place,
                 const std::vector<ArenaPieceKind>& kinds, ArenaPiece& out) {
    if (Fault f = platform::json_record_at(value, "a piece", {"kind", "position"}, place)) return f;
    std::string tag;
    if (Fault f = platform::json_read_string_at(value, "kind", tag, place)) return f;
    std::string known;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (kinds[k].tag == tag) {
            out.kind = k;
            return platform::json_read_vec3_at(value, "position", out.position, place);
        }
        // Gathers the tags passed over, so that a miss can list the choices; the first one gets no
        // comma in front.
        known += (k == 0 ? "" : ", ") + kinds[k].tag;
    }
    return place(platform::json_field_name("kind") + " names no piece kind: " +
                 platform::json_shown(value.at("kind")) + " (the kinds are " + known + ")");
}

Fault read_arena(const json& value, const JsonPlace& place,
                 const std::vector<ArenaPieceKind>& kinds, ArenaLayout& out) {
    // The record check has to come first: the at() calls below throw on a missing key instead of
    // returning a fault.
    if (Fault f = platform::json_record_at(value, "an arena",
                                           {"name", "center", "ground", "wallMaterial", "wallColor",
                                            "wallThickness", "walls", "pieces"},
                                           place))
        return f;
    if (Fault f = platform::json_read_string_at(value, "name", out.name, place)) return f;
    if (Fault f = read_part(value.at("center"), place.field("center"), {}, out.center)) return f;
    const json& ground = value.at("ground");
    if (Fault f = read_part(ground, place.field("ground"), {"scrollSpeed"}, out.ground)) return f;
    if (Fault f = platform::json_read_float_at(ground, "scrollSpeed", out.ground_scroll_speed,
                                               place.field("ground")))
        return f;
    if (Fault f = platform::json_read_string_at(value, "wallMaterial", out.wall_material, place))
        return f;
    if (Fault f = platform::json_read_color_at(value, "wallColor", out.wall_color, place)) return f;
    if (Fault f = platform::json_read_float_at(value, "wallThickness", out.wall_thickness, place))
        return f;
    // Each wall is filled in place at the end of the list. A fault leaves the last one half read,
    // but it goes with the whole catalogue, which the loader drops.
    if (Fault f = platform::json_read_list_at(
            value, "walls", "walls", 1, place, [&](const json& entry, const JsonPlace& at) {
                return read_wall(entry, at, out.walls.emplace_back());
            }))
        return f;
    return platform::json_read_list_at(
        value, "pieces", "pieces", 0, place, [&](const json& entry, const JsonPlace& at) {
            return read_piece(entry, at, kinds, out.pieces.emplace_back());
        });
}

Fault read_kind(const json& value, const JsonPlace& place, std::vector<ArenaPieceKind>& kinds) {
    if (Fault f = platform::json_record_at(value, "a piece kind", {"tag", "color"}, place))
        return f;
    ArenaPieceKind kind;
    if (Fault f = platform::json_read_string_at(value, "tag", kind.tag, place)) return f;
    if (kind.tag.empty()) return place(platform::json_field_name("tag") + " must not be empty");
    // Tags have to be unique because read_piece stops at the first match, which would leave a
    // second kind with the same tag out of reach.
    for (const ArenaPieceKind& other : kinds)
        if (other.tag == kind.tag)
            return place(platform::json_field_name("tag") + " " +
                         platform::json_shown(value.at("tag")) + " names an earlier kind too");
    if (Fault f = platform::json_read_color_at(value, "color", kind.color, place)) return f;
    // Added only after the checks, so a kind is compared with the earlier ones and not with
    // itself.
    kinds.push_back(std::move(kind));
    return std::nullopt;
}

// Steps into safeArea itself, so the caller passes the place of the enclosing record; read_part,
// by contrast, expects the place of the part.
Fault read_safe_area(const json& value, const JsonPlace& place, SafeArea& out) {
    const JsonPlace at = place.field("safeArea");
    if (Fault f = platform::json_record_at(value, "the safe area",
                                           {"right", "left", "top", "bottom"}, at))
        return f;
    if (Fault f = platform::json_read_vec3_at(value, "right", out.right, at)) return f;
    if (Fault f = platform::json_read_vec3_at(value, "left", out.left, at)) return f;
    if (Fault f = platform::json_read_vec3_at(value, "top", out.top, at)) return f;
    return platform::json_read_vec3_at(value, "bottom", out.bottom, at);
}

Fault read_catalogue(const json& root, const JsonPlace& place, ArenaCatalogue& out) {
    if (Fault f = platform::json_record_at(
            root, "the catalogue", {"pieceSize", "pieceKinds", "safeArea", "arenas"}, place))
        return f;
    if (Fault f = platform::json_read_float_at(root, "pieceSize", out.piece_size, place)) return f;
    // Zero is refused along with negative sizes: 0.9 passes, 0 and -1 do not.
    if (out.piece_size <= 0.0f)
        return place(platform::json_field_name("pieceSize") + " must be above 0, not " +
                     platform::json_shown(root.at("pieceSize")));
    if (Fault f = platform::json_read_list_at(root, "pieceKinds", "piece kinds", 1, place,
                                              [&](const json& entry, const JsonPlace& at) {
                                                  return read_kind(entry, at, out.piece_kinds);
                                              }))
        return f;
    if (Fault f = read_safe_area(root.at("safeArea"), place, out.safe_area)) return f;
    // The kinds are complete by now and no longer change, so the indices that pieces take from
    // them stay right.
    if (Fault f = platform::json_read_list_at(root, "arenas", "arenas", kArenaCount, place,
                                              [&](const json& entry, const JsonPlace& at) {
                                                  return read_arena(entry, at, out.piece_kinds,
                                                                    out.arenas.emplace_back());
                                              }))
        return f;
    // Position in the list stands for the fight type, so a surplus is refused like a lack: with
    // kArenaCount at 2, three entries end in an error.
    if (out.arenas.size() != kArenaCount)
        return place(platform::json_field_name("arenas") + " must hold " +
                     std::to_string(kArenaCount) +
                     " arenas, one per fight type (0 Normal, 1 ProtectToSword), not " +
                     std::to_string(out.arenas.size()));
    return std::nullopt;
}

}  // namespace

// Builds the catalogue in a local and moves it out on success alone, so a caller gets either a
// full catalogue or an error text. Parse errors go through `file` to be tied to the file name, as
// field faults are.
CatalogueResult load_arena_catalogue(std::string_view json_text, std::string_view file_name) {
    const JsonPlace file = JsonPlace::in_file(file_name);
    auto parsed = platform::parse_json(json_text);
    if (!parsed) return CatalogueResult::fail(file(parsed.error()));
    ArenaCatalogue catalogue;
    if (Fault f = read_catalogue(*parsed, file, catalogue)) return CatalogueResult::fail(*f);
    return CatalogueResult::ok(std::move(catalogue));
}

// A failed read is passed on in the text reader's own words; after that the path serves just as
// the name shown in errors.
CatalogueResult load_arena_catalogue_file(const std::filesystem::path& path) {
    auto text = platform::read_text_file(path);
    if (!text) return CatalogueResult::fail(text.error());
    return load_arena_catalogue(*text, path.string());
}

}  // namespace dojo
