#include "engine/render/Primitives.h"

#include <cmath>

namespace engine::Primitives {

namespace {
struct Builder {
  std::vector<Vec3> v, n;
  std::vector<Vec2> uv;
  std::vector<uint32_t> idx;
  uint32_t Add(Vec3 p, Vec3 normal, Vec2 t) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(t);
    return static_cast<uint32_t>(v.size() - 1);
  }
  // Corners in the order bottom-left, top-left, top-right, bottom-right as
  // seen from the side the face looks at: that order is clockwise.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    idx.insert(idx.end(), {a, b, c, a, c, d});
  }
  std::shared_ptr<Mesh> Finish(const char* name) {
    auto m = std::make_shared<Mesh>(name);
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUVs(std::move(uv));
    m->SetTriangles(std::move(idx));
    return m;
  }
};

// A ring grid around +y: rows from bottom to top, each row a circle of
// `segments` + 1 vertices (the seam is duplicated for the UVs).
void Lathe(Builder& b, const std::vector<std::pair<float, float>>& profile /* (radius, y) */,
           const std::vector<float>& normalY, int segments) {
  const uint32_t base = static_cast<uint32_t>(b.v.size());
  const float tau = 2.0f * Mathf::PI;
  for (size_t r = 0; r < profile.size(); ++r) {
    auto [radius, y] = profile[r];
    float ny = normalY[r];
    float nr = std::sqrt(std::max(0.0f, 1.0f - ny * ny));
    for (int s = 0; s <= segments; ++s) {
      float a = tau * static_cast<float>(s) / static_cast<float>(segments);
      float cx = std::cos(a), cz = std::sin(a);
      b.Add({radius * cx, y, radius * cz}, Vector::Normalized(Vec3(nr * cx, ny, nr * cz)),
            {static_cast<float>(s) / static_cast<float>(segments),
             static_cast<float>(r) / static_cast<float>(profile.size() - 1)});
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (size_t r = 0; r + 1 < profile.size(); ++r)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = base + static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
      // Seen from outside, the angle (from +x toward +z) grows to the right.
      b.Quad(a, a + row, a + row + 1, a + 1);
    }
}

void Cap(Builder& b, float y, float radius, bool up, int segments) {
  const float tau = 2.0f * Mathf::PI;
  Vec3 normal(0, up ? 1.0f : -1.0f, 0);
  uint32_t centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
  uint32_t first = static_cast<uint32_t>(b.v.size());
  for (int s = 0; s <= segments; ++s) {
    float a = tau * static_cast<float>(s) / static_cast<float>(segments);
    b.Add({radius * std::cos(a), y, radius * std::sin(a)}, normal,
          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int s = 0; s < segments; ++s) {
    uint32_t i = first + static_cast<uint32_t>(s);
    // Seen from above, the angle (from +x toward +z) turns counter-clockwise.
    if (up)
      b.idx.insert(b.idx.end(), {centre, i + 1, i});
    else
      b.idx.insert(b.idx.end(), {centre, i, i + 1});
  }
}
}  // namespace

std::shared_ptr<Mesh> Box(Vec3 size) {
  Builder b;
  Vec3 h = size * 0.5f;
  // Each face: normal, and the face's right and up axes as seen from outside.
  struct Face {
    Vec3 n, right, up;
  };
  const Face faces[6] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (toward a default camera)
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
  };
  for (const Face& f : faces) {
    auto corner = [&](float sx, float sy) { return (f.n + f.right * sx + f.up * sy) * h; };
    uint32_t a = b.Add(corner(-1, -1), f.n, {0, 0});
    uint32_t c1 = b.Add(corner(-1, 1), f.n, {0, 1});
    uint32_t c2 = b.Add(corner(1, 1), f.n, {1, 1});
    uint32_t d = b.Add(corner(1, -1), f.n, {1, 0});
    b.Quad(a, c1, c2, d);
  }
  return b.Finish("Box");
}

std::shared_ptr<Mesh> Sphere(int lon, int lat) {
  lon = std::max(lon, 3);
  lat = std::max(lat, 2);
  Builder b;
  std::vector<std::pair<float, float>> profile;
  std::vector<float> ny;
  for (int r = 0; r <= lat; ++r) {
    float t = Mathf::PI * (static_cast<float>(r) / static_cast<float>(lat) - 0.5f);
    profile.push_back({0.5f * std::cos(t), 0.5f * std::sin(t)});
    ny.push_back(std::sin(t));
  }
  Lathe(b, profile, ny, lon);
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Capsule(int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  Builder b;
  std::vector<std::pair<float, float>> profile;
  std::vector<float> ny;
  for (int r = 0; r <= capRings; ++r) {  // bottom hemisphere, centre y = -0.5
    float t = 0.5f * Mathf::PI * (static_cast<float>(r) / static_cast<float>(capRings) - 1.0f);
    profile.push_back({0.5f * std::cos(t), -0.5f + 0.5f * std::sin(t)});
    ny.push_back(std::sin(t));
  }
  for (int r = 0; r <= capRings; ++r) {  // top hemisphere, centre y = +0.5
    float t = 0.5f * Mathf::PI * static_cast<float>(r) / static_cast<float>(capRings);
    profile.push_back({0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
    ny.push_back(std::sin(t));
  }
  Lathe(b, profile, ny, segments);
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Cylinder(int segments) {
  segments = std::max(segments, 3);
  Builder b;
  Lathe(b, {{0.5f, -1.0f}, {0.5f, 1.0f}}, {0.0f, 0.0f}, segments);
  Cap(b, 1.0f, 0.5f, true, segments);
  Cap(b, -1.0f, 0.5f, false, segments);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Plane(int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  Builder b;
  const int n = subdivisions;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(n), v = static_cast<float>(z) / static_cast<float>(n);
      b.Add({(u - 0.5f) * 10.0f, 0.0f, (v - 0.5f) * 10.0f}, {0, 1, 0}, {u, v});
    }
  const uint32_t row = static_cast<uint32_t>(n + 1);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      uint32_t a = static_cast<uint32_t>(z) * row + static_cast<uint32_t>(x);
      // Seen from above with +z as "up" on the page: a, a+row, a+row+1, a+1.
      b.Quad(a, a + row, a + row + 1, a + 1);
    }
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> Disc(int segments) {
  Builder b;
  Cap(b, 0.0f, 0.5f, true, std::max(segments, 3));
  return b.Finish("Disc");
}

std::shared_ptr<Mesh> Quad() {
  Builder b;
  Vec3 n(0, 0, -1);
  uint32_t a = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
  uint32_t c1 = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
  uint32_t c2 = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
  uint32_t d = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
  b.Quad(a, c1, c2, d);
  return b.Finish("Quad");
}

std::shared_ptr<Mesh> Cone(int segments) {
  segments = std::max(segments, 3);
  Builder b;
  // The side leans in by atan(0.5 / 2): its normal tilts up by as much.
  const float ny = 0.5f / std::sqrt(0.25f + 4.0f);
  Lathe(b, {{0.5f, -1.0f}, {0.0f, 1.0f}}, {ny, ny}, segments);
  Cap(b, -1.0f, 0.5f, false, segments);
  return b.Finish("Cone");
}

std::shared_ptr<Mesh> Faceted(const Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& uv = mesh.uv();
  const auto& t = mesh.triangles();
  Builder b;
  b.v.reserve(t.size());
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const uint32_t a = t[i], c = t[i + 1], d = t[i + 2];
    Vec3 face = glm::cross(v[d] - v[a], v[c] - v[a]);
    const float len = glm::length(face);
    if (len <= 1e-12f) continue;  // a sliver (a pole of a sphere): nothing to shade
    face /= len;
    // The winding gives the facet's side; the smooth normals settle it for
    // meshes wound either way.
    if (!n.empty() && glm::dot(face, n[a] + n[c] + n[d]) < 0.0f) face = -face;
    const uint32_t first = static_cast<uint32_t>(b.v.size());
    for (uint32_t k : {a, c, d}) b.Add(v[k], face, uv.empty() ? Vec2(0.0f) : uv[k]);
    b.idx.insert(b.idx.end(), {first, first + 1, first + 2});
  }
  auto out = b.Finish("Faceted");
  out->SetName(mesh.name() + " (faceted)");
  return out;
}

}  // namespace engine::Primitives
