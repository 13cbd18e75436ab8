#pragma once
// The shared kit our scenery, machines and props are built from, so that
// they read as one world: few-sided shapes shaded flat (every facet catches
// the light on its own), one set of meshes shared by everything that uses
// them, and a soft contact shadow that grounds an object where it stands.
// Everything is built in code; nothing here draws from a random generator.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace cubedig::SceneryKit {

// Flat-shaded shapes, sized like the engine's primitives: a ball of
// diameter 1 (`Crown` seven sides round, `Pebble` six), a cone and a prism
// 2 high with radius 0.5 along +y, and a unit box.
const std::shared_ptr<engine::Mesh>& Crown();
const std::shared_ptr<engine::Mesh>& Pebble();
const std::shared_ptr<engine::Mesh>& Cone();
const std::shared_ptr<engine::Mesh>& Prism(int sides = 8);
const std::shared_ptr<engine::Mesh>& Box();

// A lit paint of the kit.
std::shared_ptr<engine::Material> Paint(engine::Color c, const std::string& name);

// A soft dark patch on the ground, `width` across x and `depth` along z,
// at `position` in `parent`'s space (the patch lies flat in that space,
// so give it an upright parent). Drawn blended, after the opaque scene;
// `strength` is its darkness at the centre.
engine::GameObject& ContactShadow(engine::GameObject& parent, engine::Vec3 position, float width, float depth,
                                  float strength = 0.45f);
// The patch's texture: white, its alpha falling off smoothly from the
// centre to nothing at the edge.
const std::shared_ptr<engine::Texture>& ShadowTexture();

}  // namespace cubedig::SceneryKit
