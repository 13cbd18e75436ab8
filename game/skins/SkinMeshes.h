#pragma once
// Turned and faceted shapes the engine's primitives lack (cones, gems,
// spikes), sized like the primitive cylinder: 2 high along +y, radius
// values as given (0.5 is the cylinder's). Made once per shape and shared.

#include <memory>
#include <utility>
#include <vector>

#include "engine/render/Mesh.h"

namespace cubedig::SkinMeshes {

// A solid of revolution around +y from rings of (radius, y), bottom to top,
// closed by flat caps where a ring's radius is above zero. `flat` shades
// every facet on its own (gems, crystals); otherwise the sides are smooth.
std::shared_ptr<engine::Mesh> Turned(const std::vector<std::pair<float, float>>& rings, int sides, bool flat);

// A pointed cone: base radius 0.5 at y = -1, tip at y = +1.
std::shared_ptr<engine::Mesh> Cone();
// A four-sided spike (crystal shards, crown points, mace studs).
std::shared_ptr<engine::Mesh> Spike();
// A cut gem: flat table on top, a pointed pavilion below, eight facets.
std::shared_ptr<engine::Mesh> Gem();

}  // namespace cubedig::SkinMeshes
