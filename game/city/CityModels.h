#pragma once
// The city's building models, built from the engine's primitive meshes:
// one template per model, each a root with a CityBuildingVisualHandler and
// a child "Anim" holding one object per building level ("Level0" ...), each
// level a grander version of the one before. Also the pieces every plot
// shares: the building site of a locked building, its brick piles, the
// selection ring and the effects.

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace cubedig::CityModels {

// The model names content may use.
const std::vector<std::string>& Names();
bool Has(const std::string& name);
// The template of a model, or null.
const engine::Prefab* Find(const std::string& name);
// Levels each model has.
inline constexpr int kLevels = 4;

// Plot pieces, built under `parent` (a plot about 2.4 units across).
engine::GameObject& BuildSite(engine::GameObject& parent);
// `variant` 0..2: three different piles.
engine::GameObject& BrickPile(engine::GameObject& parent, int variant);
engine::GameObject& SelectionRing(engine::GameObject& parent);
// A burst of sparks, played each time it is switched on.
engine::GameObject& UnlockSparks(engine::GameObject& parent);
// A glow of rising sparks, on while the boost runs.
engine::GameObject& BoostGlow(engine::GameObject& parent);
// Scenery: a round tree, a lamp post, a flower bed, a bench.
engine::GameObject& Tree(engine::GameObject& parent, engine::Vec3 pos, float size);
engine::GameObject& Lamp(engine::GameObject& parent, engine::Vec3 pos);
engine::GameObject& FlowerBed(engine::GameObject& parent, engine::Vec3 pos, engine::Color flowers);
engine::GameObject& Bench(engine::GameObject& parent, engine::Vec3 pos, float yaw);

}  // namespace cubedig::CityModels
