/*
 * Builds the ground and sky for six kinds of day from simple meshes. A palette supplies the day's
 * colours; one builder lays out the field, hills and props, the other the sky gradient, orb and
 * clouds. The prefabs handed out hold just a name and a function, so nothing is built until one is
 * instantiated. Positions and turns are fixed or worked out from the spot, so a day looks the same
 * each time.
 */
#include "game/flow/ZoningScenery.h"

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/flow/ZoningSky.h"
#include "game/foundation/SceneryKit.h"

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

// The table is made once, on the first call, and indexed by the enum's value. Its rows must
// therefore follow the order of Day, and a new day needs a row at the matching place.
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
  // Place on the ground, and a factor that scales the prop standing there.
  float x, z, size;
};
// The order counts as well as the places: BuildGround picks the kind of prop from an entry's
// position in this list, so inserting one changes the props after it.
constexpr Spot kSpots[] = {{-9, 8, 1.0f},   {-13, 16, 1.3f}, {-20, 11, 1.1f}, {-26, 24, 1.5f},
                           {-16, 32, 1.2f}, {10, 9, 0.9f},   {14, 18, 1.4f},  {21, 12, 1.0f},
                           {27, 26, 1.6f},  {17, 34, 1.2f},  {-5, 38, 1.3f},  {6, 42, 1.5f}};

// The props are one low-poly kit: few-sided shapes shaded flat, shared
// meshes, and a soft contact shadow under each one.
using SceneryKit::ContactShadow;

// Sizes, heights and offsets are all multiplied by k, so a tree of size 1.5 keeps the proportions
// of one of size 1. The flag chooses stacked cones over a round, two-ball crown.
void Tree(engine::GameObject& g, const Palette& p, Spot s, bool pine) {
  auto trunk = SceneryKit::Paint(p.propB, "Trunk");
  auto crown = SceneryKit::Paint(p.propA, "Crown");
  // A second, deeper shade of the crown for the lower tier or the inner
  // ball, so a tree reads as volume and not as one flat colour.
  auto shade = SceneryKit::Paint(Color(p.propA.r * 0.8f, p.propA.g * 0.84f, p.propA.b * 0.8f), "Crown shade");
  const float k = s.size;
  // Every spot turns its tree differently, from its place (no random draws).
  const float turn = std::fmod(std::fabs(s.x * 37.0f + s.z * 11.0f), 60.0f);
  // The shadow lies at 0.015 and the field at -0.02; the gap keeps the two from flickering against
  // each other. This height is not scaled by k.
  ContactShadow(g, {s.x + 0.25f * k, 0.015f, s.z + 0.2f * k}, 3.0f * k, 2.6f * k, 0.42f);
  if (pine) {
    Part(g, "Trunk", SceneryKit::Prism(6), trunk, {s.x, 0.45f * k, s.z}, {0.34f * k, 0.45f * k, 0.34f * k}, {0, turn, 0});
    for (int i = 0; i < 3; ++i) {
      const float fi = static_cast<float>(i);
      // The tiers narrow as they climb: widths 2.1, 1.55 and 1.0 at heights 1.35, 2.2 and 3.05,
      // each times k. Only the lowest takes the deeper shade.
      const float w = (2.1f - 0.55f * fi) * k;
      Part(g, "Needles", SceneryKit::Cone(), i == 0 ? shade : crown, {s.x, (1.35f + 0.85f * fi) * k, s.z},
           {w, 0.75f * k, w}, {0, turn + 25.0f * fi, 0});
    }
  } else {
    Part(g, "Trunk", SceneryKit::Prism(6), trunk, {s.x, 0.7f * k, s.z}, {0.3f * k, 0.7f * k, 0.3f * k}, {0, turn, 0});
    Part(g, "Canopy", SceneryKit::Crown(), crown, {s.x, 2.3f * k, s.z}, {2.2f * k, 2.0f * k, 2.2f * k}, {0, turn, 0});
    // The smaller ball sits lower and off to one side, which breaks up the regular outline of the
    // main one.
    Part(g, "Canopy", SceneryKit::Crown(), shade, {s.x + 0.55f * k, 1.75f * k, s.z - 0.35f * k}, Vec3(1.3f * k),
         {0, turn + 30.0f, 0});
  }
}

void Cactus(engine::GameObject& g, const Palette& p, Spot s) {
  auto green = SceneryKit::Paint(p.propA, "Cactus");
  const float k = s.size;
  ContactShadow(g, {s.x + 0.2f * k, 0.015f, s.z + 0.15f * k}, 1.8f * k, 1.5f * k, 0.4f);
  Part(g, "Cactus", SceneryKit::Prism(6), green, {s.x, 1.1f * k, s.z}, {0.55f * k, 1.1f * k, 0.55f * k});
  // The cap has the stem's width and sits at twice the stem's centre height, rounding off its top.
  Part(g, "Cactus", SceneryKit::Pebble(), green, {s.x, 2.2f * k, s.z}, Vec3(0.55f * k));
  Part(g, "Arm", SceneryKit::Prism(6), green, {s.x + 0.5f * k, 1.45f * k, s.z}, {0.3f * k, 0.38f * k, 0.3f * k});
  // Turned 90 degrees about z, this short piece lies sideways and joins the stem to the upright
  // arm.
  Part(g, "Arm", SceneryKit::Prism(6), green, {s.x + 0.32f * k, 1.1f * k, s.z}, {0.26f * k, 0.2f * k, 0.26f * k},
       {0, 0, 90});
}

void Rock(engine::GameObject& g, Color c, Spot s) {
  ContactShadow(g, {s.x, 0.015f, s.z}, 2.2f * s.size, 1.8f * s.size, 0.45f);
  // The turn comes from the place, so one mesh shows a different side at each spot: x = 10, z = 9
  // gives 80 and 153 degrees.
  Part(g, "Rock", SceneryKit::Pebble(), SceneryKit::Paint(c, "Rock"), {s.x, 0.3f * s.size, s.z},
       {1.6f * s.size, 0.95f * s.size, 1.3f * s.size}, {8.0f * s.x, 17.0f * s.z, 5.0f});
}

// Height is separate from width, so each day sets how steep its mounds are. On a spot of size 1.1,
// a height of 1.8 gives a vertical scale of 1.98 against 5.5 across.
void Mound(engine::GameObject& g, Color c, Spot s, float height) {
  Part(g, "Mound", SceneryKit::Crown(), SceneryKit::Paint(c, "Mound"), {s.x, 0.0f, s.z},
       {5.0f * s.size, height * s.size, 4.0f * s.size}, {0, 15.0f * s.x, 0});
}

void BuildGround(engine::GameObject& root, Day day) {
  const Palette& p = PaletteOf(day);
  Part(root, "Field", engine::Primitives::Plane(4), engine::Material::Lit(p.ground, "Field"), {0, -0.02f, 10},
       {14.0f, 1.0f, 10.0f});
  // Far hills against the horizon, hazed toward the sky's colour: the
  // field ends in a skyline instead of a hard edge.
  auto haze = [&](float t) {
    // Linear blend: t = 0 keeps the ground's colour and t = 1 reaches the horizon's. The farther
    // hills below use 0.5 to 0.6, the two nearest rows 0.4, so distance reads as paleness.
    return Color(p.ground.r + (p.skyHorizon.r - p.ground.r) * t, p.ground.g + (p.skyHorizon.g - p.ground.g) * t,
                 p.ground.b + (p.skyHorizon.b - p.ground.b) * t);
  };
  struct Hill {
    float x, z, w, h, haze;
  };
  constexpr Hill kHills[] = {{-48, 62, 34, 9, 0.55f}, {-14, 70, 40, 7, 0.6f}, {22, 66, 36, 10, 0.55f},
                             {56, 60, 30, 8, 0.5f},   {-30, 54, 22, 5, 0.4f}, {38, 52, 24, 6, 0.4f}};
  // Unlit material keeps the blended colour exact; lighting would shift it away from the horizon
  // it has to match.
  for (const Hill& h : kHills)
    Part(root, "Hill", SceneryKit::Crown(), engine::Material::Unlit(haze(h.haze), "Hill"), {h.x, 0.0f, h.z},
         {h.w, h.h, h.w * 0.4f}, {0, 9.0f * h.x, 0});
  int i = 0;
  for (const Spot& s : kSpots) {
    // Counting starts at 1, so i % 3 == 0 picks spots 3, 6, 9 and 12.
    ++i;
    switch (day) {
      case Day::MeadowDay:
      case Day::MeadowNight:
        // Day and night share this layout of four mounds and eight trees; only the palette tells
        // them apart.
        if (i % 3 == 0)
          Mound(root, p.propA, s, 1.4f);
        else
          Tree(root, p, s, false);
        break;
      case Day::DesertDusk:
        // Splits the twelve spots evenly: four mounds, four cacti and four rocks.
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
        // The grey is given here because the beach palette's second prop colour is already the
        // trunks' brown.
        if (i % 2 == 0)
          Rock(root, Rgb(150, 150, 150), s);
        else
          Tree(root, p, s, false);
        break;
      case Day::AutumnAfternoon:
        // Spots 4, 8 and 12 become pines, the rest round trees.
        Tree(root, p, s, i % 4 == 0);
        break;
    }
  }
}

void BuildSky(engine::GameObject& root, Day day) {
  const Palette& p = PaletteOf(day);
  auto& sky = root.AddComponent<ZoningSky>();
  // The component receives the gradient and sunlight values. The orb and clouds below are separate
  // meshes under the same root.
  sky.skyTop = p.skyTop;
  sky.skyHorizon = p.skyHorizon;
  sky.skyBottom = p.skyBottom;
  sky.sunColor = p.sun;
  sky.sunIntensity = p.sunIntensity;
  auto orb = engine::Material::Unlit(p.orb, "Orb");
  Part(root, "Orb", engine::Primitives::Sphere(24, 16), orb, p.orbPosition, Vec3(7.0f));
  // A soft halo round the orb, added over the sky's gradient.
  auto glow = engine::Material::Unlit(Color(p.orb.r, p.orb.g, p.orb.b, 0.16f), "Orb glow");
  glow->blend = engine::BlendMode::Additive;
  // Set 4 farther back than the orb and a little over twice its size, so it shows as a ring around
  // it.
  Part(root, "OrbGlow", engine::Primitives::Sphere(20, 12), glow, p.orbPosition + Vec3(0, 0, 4), Vec3(15.0f));
  auto cloud = engine::Material::Unlit(p.cloud, "Cloud");
  // Each cloud a few flat-cut puffs: a long base and two rounder tops.
  const Vec3 clouds[] = {{-22, 26, 70}, {-16, 27, 72}, {8, 30, 75}, {14, 29, 74}, {34, 24, 68}};
  for (const Vec3& c : clouds) {
    // The first two clouds are only 6 apart in x with bases 9 wide, so they merge into one longer
    // bank; so do the next two.
    Part(root, "Cloud", SceneryKit::Crown(), cloud, c, {9.0f, 2.4f, 3.0f});
    Part(root, "Cloud", SceneryKit::Crown(), cloud, c + Vec3(-1.6f, 1.1f, -0.4f), {4.2f, 3.0f, 2.6f});
    Part(root, "Cloud", SceneryKit::Crown(), cloud, c + Vec3(1.9f, 0.8f, -0.3f), {3.4f, 2.4f, 2.4f});
  }
}

}  // namespace

engine::Prefab Sky(Day day) {
  // The day is captured by value, so the prefab can be kept and built long after this call.
  return {std::string(PaletteOf(day).name) + "Sky", [day](engine::GameObject& root) { BuildSky(root, day); }};
}

engine::Prefab Ground(Day day) {
  return {std::string(PaletteOf(day).name) + "Ground", [day](engine::GameObject& root) { BuildGround(root, day); }};
}

ZoningDayConfig DayConfig(Day day) { return {Sky(day), Ground(day)}; }

std::vector<ZoningCycleConfig> DefaultCycles() {
  // At four runs a day, three days make a cycle of twelve runs. With these two cycles,
  // ZoningManager uses the first for even level numbers and the second for odd ones.
  ZoningCycleConfig first{{DayConfig(Day::MeadowDay), DayConfig(Day::DesertDusk), DayConfig(Day::SnowyEvening)}};
  ZoningCycleConfig second{{DayConfig(Day::BeachNoon), DayConfig(Day::AutumnAfternoon), DayConfig(Day::MeadowNight)}};
  return {first, second};
}

}  // namespace cubedig::ZoningScenery
