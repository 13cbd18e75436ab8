#pragma once
// What the renderer hands its backend for one frame: plain data, built from
// the scene's components, so that the null backend and the GL backend see
// exactly the same frame and the statistics do not depend on the backend.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class CubeWallRenderer;

struct LightingData {
  Vec3 direction{0.3f, -0.6f, 0.75f};  // the way the light travels
  Color color{1.0f, 0.97f, 0.92f, 1.0f};
  float intensity = 1.0f;
  Color ambientSky{0.55f, 0.60f, 0.70f, 1.0f};
  Color ambientGround{0.35f, 0.32f, 0.30f, 1.0f};
};

struct MeshDraw {
  Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Mat4 model{1.0f};
  float viewDepth = 0.0f;  // for back-to-front sorting of transparent draws
};

struct WallDraw {
  CubeWallRenderer* wall = nullptr;
  const Material* material = nullptr;  // may be null
  const Texture* picture = nullptr;
  int instanceCount = 0;  // cubes drawn
  int faceCount = 0;      // entries of the wall's face list
  float bevelWidth = 0.0f, bevelDarkness = 0.0f;
};

struct ParticleVertex {
  float x, y, z;
  float u, v;
  uint8_t r, g, b, a;
};

struct ParticleDraw {
  const Texture* texture = nullptr;  // null: a soft round sprite
  BlendMode blend = BlendMode::Alpha;
  uint32_t firstVertex = 0;  // into CameraPass::particleVertices, 6 per particle
  uint32_t vertexCount = 0;
};

// A label's glyph quads laid out by the text engine (UI pixels, y down),
// placed in the world by `model` (which already scales pixels to units).
struct LabelDraw {
  const UiDrawList* glyphs = nullptr;
  Mat4 model{1.0f};
};

struct CameraPass {
  Mat4 view{1.0f}, projection{1.0f};
  Vec3 position{0.0f};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color background, skyTop, skyHorizon, skyBottom;
  std::vector<MeshDraw> opaque;
  std::vector<MeshDraw> transparent;  // sorted far to near
  std::vector<WallDraw> walls;
  std::vector<ParticleVertex> particleVertices;
  std::vector<ParticleDraw> particles;
  std::vector<LabelDraw> labels;
};

struct FrameData {
  int width = 0, height = 0;
  LightingData lighting;
  std::vector<CameraPass> passes;
  const UiDrawList* overlay = nullptr;
};

}  // namespace engine
