#pragma once
// The details that make a figure of primitives read as a fighter: hands and feet, a face, the
// gi's sleeves and lapels, and a silhouette of its own for each build (the broad one, the tall
// one, the hooded one, each level's boss). Every detail is a child of one of the figure's parts
// and is only drawn: no body, no collider, nothing the game reads, so a fight plays the same
// whatever the figures wear.

#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"

namespace dojo::scene {

enum class FigureBuild { Hero, Broad, Tall, Hooded, Boss };

struct FigureStyle {
    FigureBuild build = FigureBuild::Hero;
    platform::MaterialRef cloth;  // the gi: torso and legs
    platform::MaterialRef skin;   // head and arms
    int boss_level = 0;           // which level's boss: each wears its own armour
};

/// The build of an enemy kind, by the tag its kind trigger carries.
FigureBuild build_for_kind(std::string_view tag);

/// Adds the details to the figure `height` metres tall whose parts ("Torso", "Head", the arms
/// and the legs) are children of `rig`, and gives its materials the figures' rim light.
void dress_figure(platform::Scene& scene, platform::GameObject& rig, float height,
                  const FigureStyle& style);

/// Gives a material the rim light figures are drawn with, so they stand out from the ground.
void add_figure_rim(platform::Material& material);

}  // namespace dojo::scene
