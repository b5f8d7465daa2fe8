#include "scene/figure_looks.h"

#include <cmath>
#include <string>

#include "game/tags.h"
#include "platform/math/portable_math.h"
#include "scene/shapes.h"

namespace dojo::scene {

namespace {

using platform::Color;
using platform::make_material;
using platform::MaterialRef;
using platform::MeshShape;
using platform::Vec3;

// How strongly a figure's outline catches the sky.
constexpr float kFigureRim = 0.55f;

const Color kHair{0.1f, 0.08f, 0.07f, 1.0f};
const Color kEyes{0.06f, 0.05f, 0.05f, 1.0f};
const Color kMouth{0.5f, 0.22f, 0.2f, 1.0f};
const Color kSocks{0.16f, 0.16f, 0.18f, 1.0f};
const Color kHeadband{0.85f, 0.1f, 0.1f, 1.0f};
const Color kGold{0.92f, 0.74f, 0.2f, 1.0f};
const Color kWood{0.42f, 0.28f, 0.14f, 1.0f};

Color shade(Color c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}

// Adds the details of one figure: sizes and places are given for a figure 1.8 m tall, in the
// space of the part they hang on, and scaled to this one.
class Dresser {
  public:
    Dresser(platform::Scene& scene, platform::GameObject& rig, float height,
            const FigureStyle& style)
        : scene_(scene), rig_(rig), s_(height / 1.8f), style_(style) {}

    platform::GameObject& add(const char* part, const char* name, MeshShape shape, Vec3 size,
                              Vec3 at, const MaterialRef& material, Vec3 turn = Vec3(0.0f)) {
        platform::GameObject& parent = *rig_.find_child(part);
        platform::GameObject& detail =
            add_part(scene_, parent, name, shape, size * s_, at * s_, material);
        if (turn != Vec3(0.0f)) detail.transform().set_local_euler_angles(turn);
        return detail;
    }

    MaterialRef paint(const std::string& name, Color color) const {
        auto material = make_material(style_.cloth->name + " " + name, color);
        add_figure_rim(*material);
        return material;
    }

    Color cloth() const { return style_.cloth->color; }
    const MaterialRef& cloth_material() const { return style_.cloth; }
    const MaterialRef& skin() const { return style_.skin; }

  private:
    platform::Scene& scene_;
    platform::GameObject& rig_;
    float s_;
    const FigureStyle& style_;
};

// Hands and feet, the gi's sleeves and lapels: what every fighter has.
void add_limbs_and_gi(Dresser& d, bool socks) {
    const MaterialRef feet = socks ? d.paint("socks", kSocks) : d.skin();
    const MaterialRef lapel = d.paint("lapel", shade(d.cloth(), 0.88f));
    for (const char* arm : {"LeftArm", "RightArm"}) {
        d.add(arm, "Hand", MeshShape::Sphere, {0.14f, 0.15f, 0.15f}, {0.0f, -0.34f, 0.02f},
              d.skin());
        d.add(arm, "Sleeve", MeshShape::Capsule, {0.22f, 0.36f, 0.22f}, {0.0f, 0.14f, 0.0f},
              d.cloth_material());
    }
    for (const char* leg : {"LeftLeg", "RightLeg"})
        d.add(leg, "Foot", MeshShape::Box, {0.15f, 0.08f, 0.27f}, {0.0f, -0.37f, 0.06f}, feet);
    for (float side : {-1.0f, 1.0f})
        d.add("Torso", "Lapel", MeshShape::Box, {0.07f, 0.4f, 0.03f}, {0.075f * side, 0.1f, 0.17f},
              lapel, {0.0f, 0.0f, -24.0f * side});
}

// Eyes, brows and a mouth on the front of the head (+z); `forward` moves them out over a mask.
void add_face(Dresser& d, float forward, float frown) {
    const MaterialRef eyes = d.paint("eyes", kEyes);
    for (float side : {-1.0f, 1.0f}) {
        d.add("Head", "Eye", MeshShape::Sphere, {0.05f, 0.06f, 0.03f},
              {0.055f * side, 0.015f, 0.143f + forward}, eyes);
        d.add("Head", "Brow", MeshShape::Box, {0.075f, 0.018f, 0.02f},
              {0.058f * side, 0.065f, 0.145f + forward}, eyes, {0.0f, 0.0f, frown * side});
    }
}

void add_mouth(Dresser& d) {
    d.add("Head", "Mouth", MeshShape::Box, {0.07f, 0.016f, 0.02f}, {0.0f, -0.07f, 0.146f},
          d.paint("mouth", kMouth));
}

// The hero: black hair in a topknot and a red headband whose tails fly behind him.
void dress_hero(Dresser& d) {
    const MaterialRef hair = d.paint("hair", kHair);
    d.add("Head", "Hair", MeshShape::Sphere, {0.34f, 0.22f, 0.34f}, {0.0f, 0.07f, -0.025f}, hair);
    d.add("Head", "Topknot", MeshShape::Sphere, {0.1f, 0.12f, 0.1f}, {0.0f, 0.17f, -0.05f}, hair);
    const MaterialRef band = d.paint("headband", kHeadband);
    d.add("Head", "Headband", MeshShape::Cylinder, {0.335f, 0.045f, 0.335f},
          {0.0f, 0.045f, -0.005f}, band);
    for (float side : {-1.0f, 1.0f})
        d.add("Head", "BandTail", MeshShape::Box, {0.05f, 0.2f, 0.015f},
              {0.03f * side, -0.03f, -0.17f}, band, {25.0f, 0.0f, 18.0f * side});
    add_face(d, 0.0f, 0.0f);
    add_mouth(d);
}

// The broad one: bald and bearded, armour over the chest wider than his shoulders, and pads
// that square them off.
void dress_broad(Dresser& d) {
    const MaterialRef armour = d.paint("armour", shade(d.cloth(), 0.62f));
    d.add("Torso", "ChestPlate", MeshShape::Box, {0.72f, 0.46f, 0.44f}, {0.0f, 0.1f, 0.0f}, armour);
    d.add("Torso", "Sash", MeshShape::Cylinder, {0.62f, 0.12f, 0.42f}, {0.0f, -0.2f, 0.0f},
          d.paint("sash", shade(d.cloth(), 0.4f)));
    for (const char* arm : {"LeftArm", "RightArm"})
        d.add(arm, "ShoulderPad", MeshShape::Box, {0.34f, 0.12f, 0.34f}, {0.0f, 0.3f, 0.0f},
              armour);
    d.add("Head", "Beard", MeshShape::Sphere, {0.24f, 0.16f, 0.14f}, {0.0f, -0.09f, 0.09f},
          d.paint("beard", kHair));
    add_face(d, 0.0f, 22.0f);
}

// The tall thin one: a pointed hat that doubles his height's reach, a long staff and a sash
// hanging to his knees.
void dress_tall(Dresser& d) {
    const MaterialRef hat = d.paint("hat", shade(d.cloth(), 0.55f));
    d.add("Head", "HatBrim", MeshShape::Cylinder, {0.3f, 0.06f, 0.3f}, {0.0f, 0.1f, 0.0f}, hat);
    d.add("Head", "HatMiddle", MeshShape::Cylinder, {0.2f, 0.18f, 0.2f}, {0.0f, 0.22f, 0.0f}, hat);
    d.add("Head", "HatTop", MeshShape::Cylinder, {0.1f, 0.2f, 0.1f}, {0.0f, 0.4f, 0.0f}, hat);
    d.add("Head", "HatTip", MeshShape::Sphere, {0.06f, 0.06f, 0.06f}, {0.0f, 0.5f, 0.0f}, hat);
    d.add("RightArm", "Staff", MeshShape::Cylinder, {0.05f, 2.1f, 0.05f}, {0.0f, 0.1f, 0.1f},
          d.paint("staff", kWood));
    d.add("Torso", "SashEnd", MeshShape::Box, {0.1f, 0.62f, 0.02f}, {0.08f, -0.42f, 0.17f},
          d.paint("sash", shade(d.cloth(), 0.45f)));
    add_face(d, 0.0f, -12.0f);
    add_mouth(d);
}

// The hooded one: a hood drawn over the head and a mask over the mouth, the eyes in a slit
// between; the hood's tail hangs down his back.
void dress_hooded(Dresser& d) {
    const MaterialRef hood = d.paint("hood", shade(d.cloth(), 0.5f));
    d.add("Head", "Hood", MeshShape::Sphere, {0.4f, 0.42f, 0.4f}, {0.0f, 0.02f, -0.03f}, hood);
    d.add("Head", "EyeSlit", MeshShape::Box, {0.24f, 0.075f, 0.04f}, {0.0f, 0.02f, 0.16f},
          d.skin());
    d.add("Head", "HoodTail", MeshShape::Box, {0.12f, 0.42f, 0.03f}, {0.0f, -0.26f, -0.19f}, hood,
          {-12.0f, 0.0f, 0.0f});
    d.add("Torso", "Scarf", MeshShape::Cylinder, {0.36f, 0.08f, 0.3f}, {0.0f, 0.36f, 0.0f}, hood);
    add_face(d, 0.04f, 18.0f);
}

// Each level's boss wears its own armour over a cape: a horned helmet, then a mane and horns,
// then a wide hat and beads; further levels wear them again in turn.
void dress_boss(Dresser& d, int level) {
    const MaterialRef dark = d.paint("cape", shade(d.cloth(), 0.45f));
    const MaterialRef gold = d.paint("gold", kGold);
    d.add("Torso", "Cape", MeshShape::Box, {0.66f, 1.05f, 0.03f}, {0.0f, -0.12f, -0.2f}, dark,
          {-6.0f, 0.0f, 0.0f});
    for (const char* arm : {"LeftArm", "RightArm"})
        d.add(arm, "Guard", MeshShape::Box, {0.3f, 0.36f, 0.3f}, {0.0f, 0.18f, 0.0f}, dark);
    switch (level % 3) {
        case 0:
            d.add("Head", "Helmet", MeshShape::Sphere, {0.38f, 0.32f, 0.38f}, {0.0f, 0.05f, -0.02f},
                  dark);
            d.add("Head", "Brim", MeshShape::Cylinder, {0.52f, 0.04f, 0.52f}, {0.0f, 0.06f, -0.02f},
                  dark);
            for (float side : {-1.0f, 1.0f})
                d.add("Head", "Horn", MeshShape::Box, {0.04f, 0.32f, 0.04f},
                      {0.1f * side, 0.24f, 0.1f}, gold, {0.0f, 0.0f, -28.0f * side});
            break;
        case 1:
            d.add("Head", "Mane", MeshShape::Sphere, {0.46f, 0.5f, 0.34f}, {0.0f, 0.0f, -0.1f},
                  d.paint("mane", {0.92f, 0.92f, 0.9f, 1.0f}));
            for (float side : {-1.0f, 1.0f})
                d.add("Head", "Horn", MeshShape::Capsule, {0.06f, 0.26f, 0.06f},
                      {0.09f * side, 0.17f, 0.02f}, gold, {0.0f, 0.0f, -20.0f * side});
            break;
        default:
            d.add("Head", "Hat", MeshShape::Cylinder, {0.8f, 0.05f, 0.8f}, {0.0f, 0.12f, 0.0f},
                  gold);
            d.add("Head", "HatCrown", MeshShape::Cylinder, {0.3f, 0.1f, 0.3f}, {0.0f, 0.18f, 0.0f},
                  gold);
            for (int bead = 0; bead < 8; ++bead) {
                const float a = 6.2831853f * static_cast<float>(bead) / 8.0f;
                d.add("Torso", "Bead", MeshShape::Sphere, Vec3(0.08f),
                      {0.24f * platform::math::sin(a), 0.34f - 0.1f * platform::math::cos(a) - 0.1f,
                       0.15f + 0.04f * platform::math::cos(a)},
                      gold);
            }
            break;
    }
    add_face(d, level % 3 == 0 ? 0.01f : 0.0f, 25.0f);
    add_mouth(d);
}

}  // namespace

FigureBuild build_for_kind(std::string_view tag) {
    if (tag == kNormalEnemyTag) return FigureBuild::Broad;
    if (tag == kGreenEnemyTag) return FigureBuild::Tall;
    if (tag == kRedEnemyTag) return FigureBuild::Hooded;
    if (tag == kBossTag) return FigureBuild::Boss;
    return FigureBuild::Broad;
}

void add_figure_rim(platform::Material& material) {
    material.rim = kFigureRim;
}

void dress_figure(platform::Scene& scene, platform::GameObject& rig, float height,
                  const FigureStyle& style) {
    add_figure_rim(*style.cloth);
    add_figure_rim(*style.skin);
    Dresser d(scene, rig, height, style);
    add_limbs_and_gi(d, style.build != FigureBuild::Hero);
    switch (style.build) {
        case FigureBuild::Hero:
            dress_hero(d);
            break;
        case FigureBuild::Broad:
            dress_broad(d);
            break;
        case FigureBuild::Tall:
            dress_tall(d);
            break;
        case FigureBuild::Hooded:
            dress_hooded(d);
            break;
        case FigureBuild::Boss:
            dress_boss(d, style.boss_level);
            break;
    }
}

}  // namespace dojo::scene
