/*
 * Builds low-polygon meshes, lit paints and a soft ground shadow for scenery. Each mesh and the
 * shadow texture is a function-local static, made on the first call and then shared, so a change
 * to one shows in everything that uses it. ContactShadow joins the shared patch and texture with a
 * material of its own for each call.
 */
#include "game/foundation/SceneryKit.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace cubedig::SceneryKit {

namespace {

std::shared_ptr<engine::Mesh> Named(std::shared_ptr<engine::Mesh> m, const char* name) {
  m->SetName(name);
  return m;
}

// A unit square in the x-z plane facing +y.
std::shared_ptr<engine::Mesh> GroundPatch() {
  auto m = std::make_shared<engine::Mesh>("Contact shadow");
  m->SetVertices({{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}});
  m->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
  // Each corner maps to (x + 0.5, z + 0.5), so the texture's centre falls on the patch's origin.
  m->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  // Clockwise seen from above.
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  return m;
}

}  // namespace

const std::shared_ptr<engine::Mesh>& Crown() {
  static const auto m = Named(engine::Primitives::Faceted(*engine::Primitives::Sphere(7, 5)), "Crown");
  return m;
}

const std::shared_ptr<engine::Mesh>& Pebble() {
  static const auto m = Named(engine::Primitives::Faceted(*engine::Primitives::Sphere(6, 4)), "Pebble");
  return m;
}

const std::shared_ptr<engine::Mesh>& Cone() {
  static const auto m = Named(engine::Primitives::Faceted(*engine::Primitives::Cone(7)), "Cone");
  return m;
}

// Rounds up to the next ready-made prism: 5 gives six sides, 7 gives eight, and 9 or more gives
// twelve, which is also the ceiling.
const std::shared_ptr<engine::Mesh>& Prism(int sides) {
  static const auto six = Named(engine::Primitives::Faceted(*engine::Primitives::Cylinder(6)), "Prism 6");
  static const auto eight = Named(engine::Primitives::Faceted(*engine::Primitives::Cylinder(8)), "Prism 8");
  static const auto twelve = Named(engine::Primitives::Faceted(*engine::Primitives::Cylinder(12)), "Prism 12");
  return sides <= 6 ? six : (sides <= 8 ? eight : twelve);
}

const std::shared_ptr<engine::Mesh>& Box() {
  static const auto m = engine::Primitives::Box();
  return m;
}

std::shared_ptr<engine::Material> Paint(engine::Color c, const std::string& name) {
  return engine::Material::Lit(c, name);
}

const std::shared_ptr<engine::Texture>& ShadowTexture() {
  static const std::shared_ptr<engine::Texture> t = [] {
    constexpr int kSize = 64;
    auto tex = std::make_shared<engine::Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Samples at texel centres, so the range is symmetric: x = 0 gives about -0.984 and x = 63
        // about +0.984.
        const float u = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
        const float v = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
        // Corner texels lie about 1.39 from the centre; the clamp holds them at 1, so their alpha
        // is 0 and no square outline shows.
        const float r = std::min(1.0f, std::sqrt(u * u + v * v));
        // Dense under the object, a long soft tail: contact shadow, not a disc.
        const float s = 1.0f - r;
        // Smoothstep of the distance to the rim: r = 0.25 gives about 0.84, r = 0.5 gives 0.5, and
        // the slope is zero at both ends.
        const float a = s * s * (3.0f - 2.0f * s);
        tex->SetPixel(x, y, engine::Color(1.0f, 1.0f, 1.0f, a));
      }
    tex->filter = engine::TextureFilter::Bilinear;
    tex->wrap = engine::TextureWrap::Clamp;
    return tex;
  }();
  return t;
}

engine::GameObject& ContactShadow(engine::GameObject& parent, engine::Vec3 position, float width, float depth,
                                  float strength) {
  static const auto patch = GroundPatch();
  // Strength sits in this material's alpha, so shadows of different darkness can share one
  // texture.
  auto m = engine::Material::Unlit(engine::Color(0.05f, 0.06f, 0.08f, strength), "Contact shadow");
  m->mainTexture = ShadowTexture();
  m->blend = engine::BlendMode::Alpha;
  m->doubleSided = true;
  return engine::AddMeshPart(parent, "ContactShadow", patch, std::move(m), position, {width, 1.0f, depth});
}

}  // namespace cubedig::SceneryKit
