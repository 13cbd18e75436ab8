#include "game/flow/ZoningScenery.h"

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/flow/ZoningSky.h"

namespace cubedig::ZoningScenery {

namespace {

using engine::Color;
using engine::Vec3;

Color Rgb(int r, int g, int b) { return Color::FromBytes(r, g, b); }

struct Palette {
  const char* name;
  Color skyTop, skyHorizon, skyBottom, sun;
  float sunIntensity;
  Color orb;       // sun or moon disc
  Vec3 orbPosition;
  Color cloud;
  Color ground;
  Color propA, propB;  // main prop colours (canopy / trunk, cactus / rock...)
};

const Palette& PaletteOf(Day day) {
  static const Palette kPalettes[] = {
      {"MeadowDay", Rgb(82, 150, 235), Rgb(190, 224, 250), Rgb(232, 240, 220), Rgb(255, 248, 232), 1.0f,
       Rgb(255, 236, 140), {-28, 34, 80}, Rgb(255, 255, 255), Rgb(118, 186, 72), Rgb(62, 142, 58), Rgb(120, 84, 52)},
      {"DesertDusk", Rgb(70, 62, 140), Rgb(250, 150, 92), Rgb(246, 206, 150), Rgb(255, 190, 140), 0.85f,
       Rgb(255, 128, 64), {30, 10, 90}, Rgb(250, 180, 170), Rgb(222, 178, 112), Rgb(76, 150, 84), Rgb(170, 110, 72)},
      {"SnowyEvening", Rgb(34, 46, 96), Rgb(150, 160, 206), Rgb(220, 226, 240), Rgb(200, 210, 255), 0.7f,
       Rgb(240, 240, 255), {24, 30, 85}, Rgb(210, 216, 236), Rgb(236, 242, 250), Rgb(40, 96, 78), Rgb(96, 70, 58)},
      {"BeachNoon", Rgb(40, 140, 240), Rgb(170, 226, 250), Rgb(250, 236, 200), Rgb(255, 252, 240), 1.05f,
       Rgb(255, 246, 170), {0, 42, 85}, Rgb(255, 255, 255), Rgb(244, 222, 164), Rgb(56, 170, 96), Rgb(140, 100, 60)},
      {"AutumnAfternoon", Rgb(96, 146, 214), Rgb(236, 214, 170), Rgb(226, 200, 160), Rgb(255, 226, 180), 0.95f,
       Rgb(255, 206, 110), {-30, 22, 85}, Rgb(250, 240, 228), Rgb(150, 150, 70), Rgb(222, 110, 38), Rgb(110, 74, 46)},
      {"MeadowNight", Rgb(12, 18, 52), Rgb(46, 62, 120), Rgb(70, 90, 110), Rgb(150, 170, 230), 0.55f,
       Rgb(236, 236, 210), {-20, 30, 85}, Rgb(90, 100, 140), Rgb(48, 96, 60), Rgb(30, 70, 44), Rgb(70, 52, 40)},
  };
  return kPalettes[static_cast<int>(day)];
}

engine::GameObject& Part(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, Vec3 position, Vec3 scale,
                         Vec3 euler = Vec3(0.0f)) {
  return engine::AddMeshPart(parent, name, std::move(mesh), std::move(material), position, scale, euler);
}

// Fixed places around the play area, left and right of the wall and behind
// it, so nothing stands between the camera and the cubes. No random draws:
// the scenery must not move the game's seeded sequence.
struct Spot {
  float x, z, size;
};
constexpr Spot kSpots[] = {{-9, 8, 1.0f},   {-13, 16, 1.3f}, {-20, 11, 1.1f}, {-26, 24, 1.5f},
                           {-16, 32, 1.2f}, {10, 9, 0.9f},   {14, 18, 1.4f},  {21, 12, 1.0f},
                           {27, 26, 1.6f},  {17, 34, 1.2f},  {-5, 38, 1.3f},  {6, 42, 1.5f}};

void Tree(engine::GameObject& g, const Palette& p, Spot s, bool pine) {
  auto trunk = engine::Material::Lit(p.propB, "Trunk");
  auto crown = engine::Material::Lit(p.propA, "Crown");
  Part(g, "Trunk", engine::Primitives::Cylinder(10), trunk, {s.x, 0.8f * s.size, s.z}, {0.35f * s.size, 0.8f * s.size, 0.35f * s.size});
  if (pine) {
    for (int i = 0; i < 3; ++i) {
      const float w = (1.8f - 0.5f * static_cast<float>(i)) * s.size;
      Part(g, "Needles", engine::Primitives::Sphere(12, 8), crown, {s.x, (1.6f + 0.9f * static_cast<float>(i)) * s.size, s.z},
           {w, 1.1f * s.size, w});
    }
  } else {
    Part(g, "Canopy", engine::Primitives::Sphere(14, 10), crown, {s.x, 2.3f * s.size, s.z}, Vec3(2.2f * s.size));
  }
}

void Cactus(engine::GameObject& g, const Palette& p, Spot s) {
  auto green = engine::Material::Lit(p.propA, "Cactus");
  Part(g, "Cactus", engine::Primitives::Capsule(12, 4), green, {s.x, 1.2f * s.size, s.z}, {0.6f * s.size, 1.2f * s.size, 0.6f * s.size});
  Part(g, "Arm", engine::Primitives::Capsule(12, 4), green, {s.x + 0.55f * s.size, 1.5f * s.size, s.z},
       {0.35f * s.size, 0.5f * s.size, 0.35f * s.size});
}

void Rock(engine::GameObject& g, Color c, Spot s) {
  Part(g, "Rock", engine::Primitives::Box(), engine::Material::Lit(c, "Rock"), {s.x, 0.35f * s.size, s.z},
       {1.4f * s.size, 0.8f * s.size, 1.1f * s.size}, {8.0f * s.x, 17.0f * s.z, 5.0f});
}

void Mound(engine::GameObject& g, Color c, Spot s, float height) {
  Part(g, "Mound", engine::Primitives::Sphere(16, 8), engine::Material::Lit(c, "Mound"), {s.x, 0.0f, s.z},
       {5.0f * s.size, height * s.size, 4.0f * s.size});
}

void BuildGround(engine::GameObject& root, Day day) {
  const Palette& p = PaletteOf(day);
  Part(root, "Field", engine::Primitives::Plane(4), engine::Material::Lit(p.ground, "Field"), {0, -0.02f, 10},
       {14.0f, 1.0f, 10.0f});
  int i = 0;
  for (const Spot& s : kSpots) {
    ++i;
    switch (day) {
      case Day::MeadowDay:
      case Day::MeadowNight:
        if (i % 3 == 0)
          Mound(root, p.propA, s, 1.4f);
        else
          Tree(root, p, s, false);
        break;
      case Day::DesertDusk:
        if (i % 3 == 0)
          Mound(root, p.ground, s, 1.8f);
        else if (i % 3 == 1)
          Cactus(root, p, s);
        else
          Rock(root, p.propB, s);
        break;
      case Day::SnowyEvening:
        if (i % 2 == 0)
          Mound(root, p.ground, s, 1.2f);
        else
          Tree(root, p, s, true);
        break;
      case Day::BeachNoon:
        if (i % 2 == 0)
          Rock(root, Rgb(150, 150, 150), s);
        else
          Tree(root, p, s, false);
        break;
      case Day::AutumnAfternoon:
        Tree(root, p, s, i % 4 == 0);
        break;
    }
  }
}

void BuildSky(engine::GameObject& root, Day day) {
  const Palette& p = PaletteOf(day);
  auto& sky = root.AddComponent<ZoningSky>();
  sky.skyTop = p.skyTop;
  sky.skyHorizon = p.skyHorizon;
  sky.skyBottom = p.skyBottom;
  sky.sunColor = p.sun;
  sky.sunIntensity = p.sunIntensity;
  auto orb = engine::Material::Unlit(p.orb, "Orb");
  Part(root, "Orb", engine::Primitives::Sphere(24, 16), orb, p.orbPosition, Vec3(7.0f));
  auto cloud = engine::Material::Unlit(p.cloud, "Cloud");
  const Vec3 clouds[] = {{-22, 26, 70}, {-16, 27, 72}, {8, 30, 75}, {14, 29, 74}, {34, 24, 68}};
  for (const Vec3& c : clouds)
    Part(root, "Cloud", engine::Primitives::Sphere(14, 8), cloud, c, {9.0f, 3.0f, 3.0f});
}

}  // namespace

engine::Prefab Sky(Day day) {
  return {std::string(PaletteOf(day).name) + "Sky", [day](engine::GameObject& root) { BuildSky(root, day); }};
}

engine::Prefab Ground(Day day) {
  return {std::string(PaletteOf(day).name) + "Ground", [day](engine::GameObject& root) { BuildGround(root, day); }};
}

ZoningDayConfig DayConfig(Day day) { return {Sky(day), Ground(day)}; }

std::vector<ZoningCycleConfig> DefaultCycles() {
  ZoningCycleConfig first{{DayConfig(Day::MeadowDay), DayConfig(Day::DesertDusk), DayConfig(Day::SnowyEvening)}};
  ZoningCycleConfig second{{DayConfig(Day::BeachNoon), DayConfig(Day::AutumnAfternoon), DayConfig(Day::MeadowNight)}};
  return {first, second};
}

}  // namespace cubedig::ZoningScenery
