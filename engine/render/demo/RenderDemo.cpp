/*
 * Computes a picture cell by cell and builds a whole scene around it. PictureColor chooses each
 * colour, MakeDemoPicture stores them in a texture, and BuildRenderDemo makes one cube per opaque
 * texel, so the clear corners get none. InHole and IsLoose then split the cubes of a small disc
 * into tumbling and inactive ones. RegisterRenderDemo gives the builder to the engine to run when
 * the scene is loaded; UseOptimisedMaterials works on objects that already exist, so it belongs
 * after that load.
 */
#include "engine/render/demo/RenderDemo.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CubeWallRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"

namespace engine::demo {

namespace {

Color Rgb(int r, int g, int b) { return Color::FromBytes(r, g, b); }

bool InCorner(int x, int y) {
  // Rounded corners of radius 6 are left empty.
  const float r = 6.0f;
  // Picks the centre of the nearest corner circle, 6 or 74, on this axis; -1 marks a cell outside
  // both corner bands.
  float cx = x < r ? r : (x >= kWallSize - r ? kWallSize - r : -1.0f);
  float cy = y < r ? r : (y >= kWallSize - r ? kWallSize - r : -1.0f);
  if (cx < 0.0f || cy < 0.0f) return false;
  // Measured from the cell's middle. Cell (1, 1) gives 2 * 4.5 * 4.5 = 40.5, above 36, so it is
  // empty; (2, 2) gives 24.5 and is kept.
  float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
  return dx * dx + dy * dy > r * r;
}

// The first matching shape wins, so the tests run from front to back: house, sun, lake, hills,
// clouds, sky. Moving a block changes what covers what.
Color PictureColor(int x, int y) {
  if (InCorner(x, y)) return Color::Clear();
  const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
  // House: walls, door, window, roof.
  if (x >= 12 && x <= 27 && y >= 12 && y <= 24) {
    // The door spans y 12 to 19, with its knob at the single cell (19, 16).
    if (x >= 17 && x <= 20 && y <= 19) return y == 16 && x == 19 ? Rgb(255, 202, 40) : Rgb(109, 76, 65);
    if (x >= 22 && x <= 25 && y >= 17 && y <= 21)
      return (x == 22 || x == 25 || y == 17 || y == 21) ? Rgb(255, 255, 255) : Rgb(129, 212, 250);
    return (y % 3 == 0) ? Rgb(235, 214, 180) : Rgb(248, 232, 204);
  }
  // The half-width shrinks by one per row, from 10 at y 25 to 2 at y 33, so the roof narrows from
  // 20 cells to 4.
  if (y >= 25 && y <= 33 && std::fabs(fx - 20.0f) <= 10.0f - static_cast<float>(y - 25)) {
    return (x + y) % 4 == 0 ? Rgb(167, 30, 30) : Rgb(211, 47, 47);
  }
  if (x >= 24 && x <= 26 && y >= 30 && y <= 36) return Rgb(120, 100, 95);  // chimney
  // Sun with a warm rim.
  float ds = std::hypot(fx - 60.0f, fy - 62.0f);
  if (ds <= 7.0f) return ds <= 4.0f ? Rgb(255, 236, 130) : Rgb(255, 210, 60);
  if (ds <= 8.6f) return Rgb(255, 160, 50);
  // Lake in the bottom right, with ripples.
  if (x >= 34 && y < 10 - static_cast<int>(std::fabs(fx - 57.0f) / 12.0f)) {
    // Integer division makes dashes three cells long that repeat every nine; row 6 is shifted
    // three cells from row 3.
    if ((y == 3 || y == 6) && (x / 3) % 3 == (y == 3 ? 0 : 1)) return Rgb(144, 202, 249);
    return y < 4 ? Rgb(21, 101, 192) : Rgb(30, 136, 229);
  }
  // Hills: the front one light, the back one dark.
  if (fy < 21.0f + 5.0f * std::sin(fx * 0.13f + 3.0f)) return (x * 7 + y * 3) % 11 == 0 ? Rgb(104, 159, 56) : Rgb(124, 179, 66);
  // Reached only where the front hill did not match, so this one shows above it. The modulo
  // darkens one cell in 13 along a row.
  if (fy < 36.0f + 7.0f * std::sin(fx * 0.085f + 0.6f)) return (x * 5 + y * 2) % 13 == 0 ? Rgb(27, 94, 32) : Rgb(46, 125, 50);
  // Clouds.
  auto blob = [&](float cx, float cy, float rx, float ry) {
    // Inside the ellipse when the squared offsets, each divided by its radius, sum to at most 1.
    float dx = (fx - cx) / rx, dy = (fy - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
  };
  if (blob(18, 66, 8, 3.2f) || blob(23, 69, 5, 3) || blob(40, 56, 6, 2.4f) || blob(44, 58, 3.5f, 2))
    return Rgb(250, 250, 255);
  // Sky bands, deeper toward the top.
  if (y >= 70) return Rgb(66, 133, 222);
  if (y >= 60) return Rgb(92, 156, 232);
  if (y >= 50) return Rgb(128, 184, 242);
  return Rgb(170, 210, 248);
}

constexpr int kHoleX = 47, kHoleY = 44;
constexpr float kHoleRadius = 5.0f;

bool InHole(int x, int y) { return std::hypot(x - kHoleX, y - kHoleY) <= kHoleRadius; }
// The disc around (47, 44) has 81 cells. This pattern picks 19 of them to tumble, such as (48, 44)
// where 136 % 4 is 0, and leaves 62 for IsDugOut.
bool IsLoose(int x, int y) { return InHole(x, y) && (x + 2 * y) % 4 == 0; }

// A cube knocked out of the wall: it tumbles and bobs in front of it,
// keeping its picture colour.
class DemoTumble : public Component {
 public:
  Vec3 base{0.0f};
  Vec3 spin{0.0f};
  float phase = 0.0f;
  void Update() override {
    // The pose is computed from the total time instead of being added up per frame, so it does not
    // drift with the frame rate. The phase keeps the cubes out of step.
    float t = time().TimeSinceStart() + phase;
    transform().SetPosition(base + Vec3(0.0f, 0.08f * std::sin(t * 2.0f), 0.0f));
    transform().SetEulerAngles(spin * t + Vec3(phase * 40.0f));
  }
};

class DemoSpin : public Component {
 public:
  float degreesPerSecond = 90.0f;
  // Turns about the world's vertical axis, so the coin, tilted by 90 degrees, stays on its rim; a
  // turn takes four seconds at the default speed.
  void Update() override { transform().Rotate(Vec3(0.0f, degreesPerSecond * time().DeltaTime(), 0.0f), Space::World); }
};

// The order is relied on by BuildRenderDemo, which pairs entries with its mesh array and tests for
// particular indices.
const Primitive kPrimitives[] = {
    {"Box", {-3.6f, 0.65f, -3.0f}, Color::FromBytes(239, 108, 0)},
    {"Sphere", {-1.8f, 0.65f, -3.0f}, Color::FromBytes(229, 57, 53)},
    {"Capsule", {0.0f, 1.05f, -3.0f}, Color::FromBytes(142, 36, 170)},
    {"Cylinder", {1.8f, 1.05f, -3.0f}, Color::FromBytes(0, 137, 123)},
    {"Disc", {3.6f, 0.7f, -3.0f}, Color::FromBytes(255, 193, 7)},
};

}  // namespace

std::shared_ptr<Texture> MakeDemoPicture() {
  auto tex = std::make_shared<Texture>(kWallSize, kWallSize);
  for (int y = 0; y < kWallSize; ++y)
    for (int x = 0; x < kWallSize; ++x) tex->SetPixel(x, y, PictureColor(x, y));
  // Point sampling keeps neighbouring cells from blending into each other.
  tex->filter = TextureFilter::Point;
  tex->SetName("RenderDemoPicture");
  return tex;
}

Vec3 CubePosition(int x, int y) {
  // 39.5 is (80 - 1) / 2 and must follow kWallSize. Columns 0 and 79 land at x -4.9375 and 4.9375,
  // and row 0 is centred at 0.3125, so the wall's lower edge meets the floor at 0.25.
  return {(static_cast<float>(x) - 39.5f) * kCubeSize, 0.25f + (static_cast<float>(y) + 0.5f) * kCubeSize, 0.0f};
}

const Primitive* Primitives(int* count) {
  if (count) *count = static_cast<int>(std::size(kPrimitives));
  return kPrimitives;
}

bool IsDugOut(int x, int y) { return InHole(x, y) && !IsLoose(x, y); }

void BuildRenderDemo(Scene& scene) {
  Engine& engine = scene.engine();

  GameObject& camGo = engine.CreateGameObject("Main Camera");
  camGo.SetTag("MainCamera");
  Camera& cam = camGo.AddComponent<Camera>();
  cam.fieldOfView = 40.0f;
  cam.nearClipPlane = 0.1f;
  cam.farClipPlane = 200.0f;
  camGo.transform().SetPosition({2.4f, 6.6f, -17.0f});
  camGo.transform().LookAt({0.0f, 4.3f, -1.2f});

  GameObject& sun = engine.CreateGameObject("Directional Light");
  Light& light = sun.AddComponent<Light>();
  light.intensity = 0.62f;
  sun.transform().SetEulerAngles({42.0f, 28.0f, 0.0f});

  // The wall.
  auto picture = MakeDemoPicture();
  GameObject& wallGo = engine.CreateGameObject("Wall");
  CubeWallRenderer& wall = wallGo.AddComponent<CubeWallRenderer>();
  wall.picture = picture;
  // Numbers the loose cubes in scan order. The offsets below depend only on this number, so the
  // layout is the same in each build.
  int looseIndex = 0;
  for (int y = 0; y < kWallSize; ++y)
    for (int x = 0; x < kWallSize; ++x) {
      if (picture->GetPixel(x, y).a < 0.5f) continue;  // one cube per opaque sample
      GameObject& cube = engine.CreateGameObject("Cube", &wallGo.transform());
      cube.transform().SetLocalScale(Vec3(kCubeSize));
      cube.transform().SetPosition(CubePosition(x, y));
      // The half-cell offset samples the middle of the texel, for example 0.5 / 80 = 0.00625 for
      // column 0.
      wall.AddCube(cube.transform(), {(static_cast<float>(x) + 0.5f) / kWallSize, (static_cast<float>(y) + 0.5f) / kWallSize});
      if (IsLoose(x, y)) {
        auto& tumble = cube.AddComponent<DemoTumble>();
        float k = static_cast<float>(looseIndex++);
        // Moves the cube down by 0.9 to 1.62 and by 0.8 to 1.46 toward the camera, which sits at
        // negative z. The fmod terms repeat every 5 and 7 cubes, so the pairs vary.
        tumble.base = CubePosition(x, y) + Vec3(0.35f * std::sin(k * 1.7f), -0.9f - 0.18f * std::fmod(k, 5.0f),
                                                -0.8f - 0.11f * std::fmod(k * 3.0f, 7.0f));
        tumble.spin = Vec3(35.0f + 9.0f * std::fmod(k, 4.0f), 50.0f + 7.0f * std::fmod(k, 3.0f), 20.0f);
        tumble.phase = k * 0.37f;
        cube.transform().SetLocalScale(Vec3(kCubeSize * 1.6f));
      } else if (InHole(x, y)) {
        // A dug cube is still created and added to the wall; it is only switched off.
        cube.SetActive(false);
      }
    }

  // Floor and primitives.
  GameObject& floor = engine.CreateGameObject("Floor");
  floor.AddComponent<MeshFilter>(engine::Primitives::Plane(4));
  floor.AddComponent<MeshRenderer>(Material::Lit(Color::FromBytes(214, 196, 160), "Sand"));
  floor.transform().SetPosition({0.0f, 0.25f, -4.0f});
  floor.transform().SetLocalScale({3.0f, 1.0f, 1.4f});

  // Must stay in the order of kPrimitives, as the loop uses one index for both.
  const std::shared_ptr<Mesh> meshes[] = {engine::Primitives::Box(), engine::Primitives::Sphere(),
                                          engine::Primitives::Capsule(), engine::Primitives::Cylinder(),
                                          engine::Primitives::Disc()};
  for (size_t i = 0; i < std::size(kPrimitives); ++i) {
    const Primitive& p = kPrimitives[i];
    GameObject& go = engine.CreateGameObject(p.name);
    go.AddComponent<MeshFilter>(meshes[i]);
    auto mat = Material::Lit(p.color, p.name);
    // Index 4 is the disc, which serves as the coin; it is double-sided because both faces come
    // into view as it turns.
    if (i == 4) {
      mat->emission = Color(0.18f, 0.12f, 0.0f);
      mat->doubleSided = true;
    }
    go.AddComponent<MeshRenderer>(mat);
    go.transform().SetPosition(p.position);
    if (i == 0) go.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    if (i == 0 || i == 1) go.transform().SetLocalScale(Vec3(0.8f));
    if (i == 2 || i == 3) go.transform().SetLocalScale(Vec3(0.8f, 0.4f, 0.8f));
    if (i == 4) {
      // A coin standing on its rim, turning.
      go.transform().SetLocalScale({0.9f, 1.0f, 0.9f});
      go.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
      go.AddComponent<DemoSpin>();
    }
  }

  // Dust from the dug hole, bursting again and again.
  GameObject& dust = engine.CreateGameObject("Dust");
  // Placed 0.3 in front of the wall plane, on the camera's side.
  dust.transform().SetPosition(CubePosition(kHoleX, kHoleY) + Vec3(0.0f, 0.0f, -0.3f));
  ParticleSystem& ps = dust.AddComponent<ParticleSystem>();
  ps.duration = 1.6f;
  ps.looping = true;
  ps.rateOverTime = 6.0f;
  // A burst of 45 at the start of each 1.6 second cycle, on top of the steady rate.
  ps.bursts = {{0.0f, 45}};
  ps.shape = ParticleShape::Sphere;
  ps.radius = 0.35f;
  ps.startSpeed = {0.6f, 2.2f};
  ps.startLifetime = {0.7f, 1.4f};
  ps.startSize = {0.12f, 0.26f};
  ps.startColorA = Color::FromBytes(236, 222, 196, 230);
  ps.startColorB = Color::FromBytes(196, 170, 130, 210);
  ps.endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
  ps.endSizeFactor = 1.8f;
  ps.gravityModifier = 0.35f;
  ps.drag = 1.2f;
  // A fixed seed keeps the random sequence repeatable between runs.
  ps.SetSeed(7);
}

void UseOptimisedMaterials(Engine& engine) {
  // Renderers without a material, or with one already optimised, are skipped, so a second call
  // leaves them alone.
  for (MeshRenderer* mr : engine.FindObjectsOfType<MeshRenderer>())
    if (mr->sharedMaterial && !mr->sharedMaterial->optimised) mr->sharedMaterial = mr->sharedMaterial->OptimisedVariant();
  for (CubeWallRenderer* wall : engine.FindObjectsOfType<CubeWallRenderer>()) {
    // A wall without a material gets a default one, marked as optimised just below.
    auto m = wall->material ? wall->material->OptimisedVariant() : std::make_shared<Material>();
    m->optimised = true;
    wall->material = m;
  }
}

int RegisterRenderDemo(Engine& engine) {
  // A repeated call returns the index of the existing registration instead of adding the scene
  // twice.
  if (engine.HasScene(kRenderDemoScene)) return engine.SceneBuildIndex(kRenderDemoScene);
  return engine.RegisterScene(kRenderDemoScene, BuildRenderDemo);
}

}  // namespace engine::demo
