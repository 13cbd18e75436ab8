/*
 * Turns a profile of rings around the y axis into a mesh. Turned sends the sides and caps as
 * triangles to a Builder, which faces each one away from an inner point, and Finish either merges
 * corners for smooth shading or leaves every facet its own. Finish moves the arrays out, so a
 * Builder makes one mesh.
 */
#include "game/skins/SkinMeshes.h"

#include <cmath>

#include "engine/core/Math.h"

namespace cubedig::SkinMeshes {

namespace {

using engine::Vec3;

struct Builder {
  std::vector<Vec3> v, n;
  std::vector<uint32_t> idx;

  // A triangle facing away from `inside`: the engine winds faces clockwise
  // seen from outside, which is the order whose cross product points out.
  void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
    Vec3 normal = glm::cross(b - a, c - a);
    const float len = glm::length(normal);
    // Where a ring has radius 0 two corners coincide, and the triangle without area is dropped
    // here. That is how a tip gets one triangle per side instead of two.
    if (len < 1e-9f) return;
    normal = normal / len;
    // Callers need not care about corner order, but `inside` must really lie behind the face, or
    // the triangle is turned inwards.
    if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0.0f) {
      std::swap(b, c);
      normal = normal * -1.0f;
    }
    for (Vec3 p : {a, b, c}) {
      idx.push_back(static_cast<uint32_t>(v.size()));
      v.push_back(p);
      n.push_back(normal);
    }
  }

  std::shared_ptr<engine::Mesh> Finish(const char* name, bool smooth) {
    auto m = std::make_shared<engine::Mesh>(name);
    // Welding needs the facet normals and has to run before the arrays are moved away.
    if (smooth) Weld();
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetTriangles(std::move(idx));
    if (smooth) m->RecalculateNormals();
    return m;
  }

  // Shares corners that sit on the same spot with nearly the same facing,
  // so the sides shade smoothly while the rim between side and cap stays
  // sharp.
  void Weld() {
    std::vector<Vec3> wv, wn;
    std::vector<uint32_t> remap(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      size_t j = 0;
      // A dot product above 0.5 means less than 60 degrees apart. The cone's 28 sides differ by
      // about 13 degrees and merge; a four-sided shape turns 90 degrees at each edge and stays
      // sharp even when smooth is asked for. Each corner is compared with all kept ones, so the
      // cost climbs quickly with detail.
      for (; j < wv.size(); ++j)
        if (glm::length(wv[j] - v[i]) < 1e-5f && glm::dot(wn[j], n[i]) > 0.5f) break;
      if (j == wv.size()) {
        wv.push_back(v[i]);
        wn.push_back(n[i]);
      }
      remap[i] = static_cast<uint32_t>(j);
    }
    for (uint32_t& i : idx) i = remap[i];
    v = std::move(wv);
    n = std::move(wn);
  }
};

// Side `sides` is a full turn and meets side 0 again, up to rounding that Weld's tolerance
// absorbs.
Vec3 Ring(float radius, float y, int side, int sides) {
  const float a = 2.0f * engine::Mathf::PI * static_cast<float>(side) / static_cast<float>(sides);
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

}  // namespace

std::shared_ptr<engine::Mesh> Turned(const std::vector<std::pair<float, float>>& rings, int sides, bool flat) {
  sides = std::max(sides, 3);
  Builder b;
  // Writing r + 1 < size avoids wrapping below zero when there are no rings; the mesh is then
  // empty.
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    const auto [r0, y0] = rings[r];
    const auto [r1, y1] = rings[r + 1];
    const Vec3 inside(0.0f, (y0 + y1) * 0.5f, 0.0f);
    for (int s = 0; s < sides; ++s) {
      const Vec3 a = Ring(r0, y0, s, sides), bb = Ring(r0, y0, s + 1, sides);
      const Vec3 c = Ring(r1, y1, s + 1, sides), d = Ring(r1, y1, s, sides);
      b.Triangle(a, bb, c, inside);
      b.Triangle(a, c, d, inside);
    }
  }
  auto cap = [&](float radius, float y, float towards) {
    if (radius <= 0.0f) return;
    const Vec3 centre(0.0f, y, 0.0f), inside(0.0f, y - towards, 0.0f);
    for (int s = 0; s < sides; ++s) b.Triangle(centre, Ring(radius, y, s, sides), Ring(radius, y, s + 1, sides), inside);
  };
  if (!rings.empty()) {
    cap(rings.front().first, rings.front().second, -1.0f);
    cap(rings.back().first, rings.back().second, 1.0f);
  }
  return b.Finish("Turned", !flat);
}

std::shared_ptr<engine::Mesh> Cone() {
  static std::shared_ptr<engine::Mesh> cone = Turned({{0.5f, -1.0f}, {0.0f, 1.0f}}, 28, false);
  return cone;
}

std::shared_ptr<engine::Mesh> Spike() {
  static std::shared_ptr<engine::Mesh> spike = Turned({{0.5f, -1.0f}, {0.0f, 1.0f}}, 4, true);
  return spike;
}

// The top ring ends at y = 0.75, not 1, so a gem stood between two points by SkinKit::Pointed
// covers 1.75 / 2 = 87.5% of the way.
std::shared_ptr<engine::Mesh> Gem() {
  static std::shared_ptr<engine::Mesh> gem =
      Turned({{0.0f, -1.0f}, {0.5f, 0.25f}, {0.42f, 0.6f}, {0.28f, 0.75f}}, 8, true);
  return gem;
}

}  // namespace cubedig::SkinMeshes
