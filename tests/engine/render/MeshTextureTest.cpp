#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("cubedig_render_") + name)).string();
}

// Level pictures are sampled with row 0 at the bottom: a PNG's first (top)
// row must land in the last row of pixels, and saving must put it back.
TEST(Texture, PngRoundTripKeepsBottomRowFirst) {
  Texture t(3, 2, Color::Black());
  t.SetPixel(0, 0, Color::Red());                      // bottom-left
  t.SetPixel(2, 1, Color(0.0f, 0.0f, 1.0f, 0.5f));     // top-right, half transparent
  const std::string path = TempPath("roundtrip.png");
  ASSERT_TRUE(t.SavePng(path));
  std::string error;
  auto back = Texture::LoadFile(path, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->name(), "cubedig_render_roundtrip");
  EXPECT_EQ(back->pixels(), t.pixels());
  EXPECT_EQ(back->GetPixel(0, 0), Color::Red());
  std::filesystem::remove(path);
}

TEST(Texture, BadInputFailsWithReason) {
  std::string error;
  EXPECT_FALSE(Texture::LoadFile(TempPath("missing.png"), &error));
  EXPECT_NE(error.find("missing.png"), std::string::npos);
  EXPECT_NE(error.find("cannot open"), std::string::npos);

  const std::string path = TempPath("garbage.png");
  std::ofstream(path) << "this is not a picture";
  error.clear();
  EXPECT_FALSE(Texture::LoadFile(path, &error));
  EXPECT_NE(error.find("garbage.png"), std::string::npos);
  EXPECT_NE(error.find("cannot decode"), std::string::npos);
  std::filesystem::remove(path);

  EXPECT_FALSE(Texture::LoadMemory(nullptr, 0, &error));
  EXPECT_FALSE(Texture(0, 0).SavePng(TempPath("empty.png")));
}

TEST(Texture, PixelAccessClampsAndCountsVersions) {
  Texture t(2, 2, Color::White());
  uint64_t v = t.version();
  t.SetPixel(1, 1, Color::Green());
  EXPECT_GT(t.version(), v);
  EXPECT_EQ(t.GetPixel(5, 9), Color::Green());   // clamped to (1, 1)
  EXPECT_EQ(t.GetPixel(-3, -3), Color::White()); // clamped to (0, 0)
  v = t.version();
  t.SetPixel(7, 0, Color::Red());  // outside: ignored
  EXPECT_EQ(t.version(), v);
  // A copy is fresh for the GPU: it must not share the source's handle.
  t.gpuHandle = 42;
  t.gpuOwner = 3;
  Texture c(t);
  EXPECT_EQ(c.gpuHandle, 0u);
  EXPECT_EQ(c.gpuOwner, 0u);
  EXPECT_EQ(c.pixels(), t.pixels());
  t.gpuHandle = 0;
}

TEST(Mesh, RejectsIndicesThatDoNotFit) {
  Mesh m("m");
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  EXPECT_THROW(m.SetTriangles({0, 1, 3}), std::invalid_argument);
  EXPECT_THROW(m.SetTriangles({0, 1}), std::invalid_argument);
  uint64_t v = m.version();
  m.SetTriangles({0, 1, 2});
  EXPECT_GT(m.version(), v);
  m.RecalculateNormals();
  // Clockwise as seen from -z: the face looks toward -z.
  EXPECT_NEAR(m.normals()[0].z, -1.0f, 1e-6f);
}

// Every primitive's triangles must wind clockwise seen from outside (the
// side their normals point to), or back-face culling eats them.
TEST(Primitives, FacesWindClockwiseTowardTheirNormalsAndHaveTheUsualSizes) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    Vec3 size;
  };
  const Case cases[] = {
      {"box", Primitives::Box(), {1, 1, 1}},        {"sphere", Primitives::Sphere(), {1, 1, 1}},
      {"capsule", Primitives::Capsule(), {1, 2, 1}}, {"cylinder", Primitives::Cylinder(), {1, 2, 1}},
      {"plane", Primitives::Plane(), {10, 0, 10}},   {"disc", Primitives::Disc(), {1, 0, 1}},
      {"quad", Primitives::Quad(), {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& m = *c.mesh;
    ASSERT_EQ(m.normals().size(), m.vertexCount());
    ASSERT_EQ(m.uv().size(), m.vertexCount());
    ASSERT_FALSE(m.triangles().empty());
    int wrong = 0;
    for (size_t i = 0; i < m.triangles().size(); i += 3) {
      uint32_t a = m.triangles()[i], b = m.triangles()[i + 1], d = m.triangles()[i + 2];
      Vec3 face = glm::cross(m.vertices()[b] - m.vertices()[a], m.vertices()[d] - m.vertices()[a]);
      if (glm::length(face) < 1e-6f) continue;  // degenerate at a pole
      Vec3 n = m.normals()[a] + m.normals()[b] + m.normals()[d];
      if (glm::dot(face, n) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    Bounds b = m.bounds();
    EXPECT_NEAR(b.extents.x * 2, c.size.x, 1e-3f);
    EXPECT_NEAR(b.extents.y * 2, c.size.y, 1e-3f);
    EXPECT_NEAR(b.extents.z * 2, c.size.z, 1e-3f);
  }
}

}  // namespace
}  // namespace engine
