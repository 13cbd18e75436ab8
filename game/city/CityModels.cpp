/*
 * Assembles every model from scaled boxes, cylinders and balls, with meshes and materials shared
 * through static caches. A table pairs each model name with a builder function, and MakePrefab
 * wraps that builder in a template that makes all levels at once and shows the first. A builder
 * draws one complete level per call, and its level tests add up, so a higher level keeps the
 * extras of the lower ones. The plot pieces and scenery further down use the same helpers but are
 * built directly under the given parent.
 */
#include "game/city/CityModels.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/city/CityBuildingVisualHandler.h"

namespace cubedig::CityModels {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

Color C(int r, int g, int b) { return Color::FromBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)); }

// The material returned is shared: changing it repaints every part of that colour. The cache also
// keeps it alive for the rest of the run.
std::shared_ptr<engine::Material> Mat(Color c) {
  // Shared per colour: dozens of parts use the same few paints.
  static std::map<uint32_t, std::shared_ptr<engine::Material>> cache;
  // Each channel is cut to one byte and gets its own eight bits, which holds for channels from 0
  // to 1; a larger value would spill into its neighbour.
  const uint32_t key = (static_cast<uint32_t>(c.r * 255) << 24) | (static_cast<uint32_t>(c.g * 255) << 16) |
                       (static_cast<uint32_t>(c.b * 255) << 8) | static_cast<uint32_t>(c.a * 255);
  auto& m = cache[key];
  if (!m) m = engine::Material::Lit(c, "City");
  return m;
}

std::shared_ptr<engine::Material> Glow(Color c) {
  static std::map<uint32_t, std::shared_ptr<engine::Material>> cache;
  // Alpha is left out of the key, so glows that differ in alpha alone share one material. This
  // cache is separate from the one in Mat, because the same colour needs a different material
  // here.
  const uint32_t key = (static_cast<uint32_t>(c.r * 255) << 16) | (static_cast<uint32_t>(c.g * 255) << 8) |
                       static_cast<uint32_t>(c.b * 255);
  auto& m = cache[key];
  if (!m) {
    m = engine::Material::Lit(c, "CityGlow");
    m->emission = Color(c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1.0f);
  }
  return m;
}

std::shared_ptr<engine::Mesh> BoxMesh() {
  // Made on the first call and then shared; parts differ only in their transform and material.
  static auto m = engine::Primitives::Box();
  return m;
}
std::shared_ptr<engine::Mesh> CylMesh() {
  static auto m = engine::Primitives::Cylinder(20);
  return m;
}
std::shared_ptr<engine::Mesh> BallMesh() {
  static auto m = engine::Primitives::Sphere(16, 12);
  return m;
}

GameObject& Box(GameObject& p, Color c, Vec3 pos, Vec3 size, Vec3 euler = Vec3(0)) {
  return engine::AddMeshPart(p, "Box", BoxMesh(), Mat(c), pos, size, euler);
}
// A cylinder standing on `base`, `h` high.
GameObject& Cyl(GameObject& p, Color c, Vec3 base, float diameter, float h, Vec3 euler = Vec3(0)) {
  // The mesh is centred and two units high, so half of h serves as both lift and scale: h 0.7 on a
  // base at 0.3 has its centre at 0.65 and its top at 1.0. A tilt turns the part about that
  // centre, not about its base.
  return engine::AddMeshPart(p, "Cylinder", CylMesh(), Mat(c), base + Vec3(0, h * 0.5f, 0), Vec3(diameter, h * 0.5f, diameter),
                             euler);
}
GameObject& Ball(GameObject& p, Color c, Vec3 pos, Vec3 size) {
  return engine::AddMeshPart(p, "Ball", BallMesh(), Mat(c), pos, size);
}
GameObject& GlowBall(GameObject& p, Color c, Vec3 pos, Vec3 size) {
  return engine::AddMeshPart(p, "Glow", BallMesh(), Glow(c), pos, size);
}
// A gable roof over a w x d block whose walls end at `top`: a square bar
// turned 45 degrees, half of it inside the walls.
void Roof(GameObject& p, Color c, Vec3 centre, float w, float d, float top) {
  // A square bar turned 45 degrees, squashed to a gentle pitch; its lower
  // half sits inside the walls.
  GameObject& roof = p.engine().CreateGameObject("Roof", &p.transform());
  // The squash sits on the parent and the 45 degree turn on the child, so the turned bar is
  // flattened straight down instead of having its sides stretched. The height comes from `top`;
  // centre.y is not used.
  roof.transform().SetLocalPosition({centre.x, top, centre.z});
  roof.transform().SetLocalScale({1.0f, 0.6f, 1.0f});
  // For w = 1.2 the side is 0.888 and its diagonal about 1.256, so the eaves stick out 0.028 on
  // each side and the ridge rises about 0.38 above the walls. The extra 0.14 in depth gives 0.07
  // of overhang at front and back.
  const float side = w * 0.74f;
  Box(roof, c, Vec3(0), {side, side, d + 0.14f}, {0, 0, 45});
}
// Windows on the front (-z) face of a block.
void Windows(GameObject& p, Vec3 centre, float w, float d, float y, int count, Color glass) {
  for (int i = 0; i < count; ++i) {
    // The wall is split into `count` equal cells with a window in the middle of each: w = 1.2 and
    // two windows give -0.3 and 0.3 around the centre.
    const float x = centre.x - w * 0.5f + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    // The pane is sunk 0.01 into the wall and stands 0.03 proud of it, so no two faces share a
    // plane and flicker.
    Box(p, glass, {x, y, centre.z - d * 0.5f - 0.01f}, {0.16f, 0.2f, 0.04f});
  }
}

const Color kGlass = C(120, 190, 235);
const Color kDoor = C(110, 70, 40);
const Color kStone = C(175, 170, 160);
const Color kWhite = C(245, 242, 232);

// ---- the models, level by level

void Bakery(GameObject& l, int level) {
  const Color wall = C(246, 222, 170), roof = C(204, 72, 56);
  // The house widens from 1.2 to 1.35 to 1.5 and then stops; level 3 grows by its second annex
  // instead.
  const float w = 1.2f + 0.15f * static_cast<float>(std::min(level, 2));
  Box(l, wall, {0, 0.4f, 0}, {w, 0.8f, 1.0f});
  Roof(l, roof, {0, 0, 0}, w, 1.0f, 0.8f);
  Box(l, kDoor, {0, 0.22f, -0.51f}, {0.26f, 0.44f, 0.04f});
  Windows(l, {0, 0, 0}, w, 1.0f, 0.52f, 2, kGlass);
  Box(l, C(120, 110, 100), {w * 0.3f, 1.15f, 0.2f}, {0.16f, 0.5f, 0.16f});  // chimney
  if (level >= 1) {
    // A striped awning over the door.
    for (int i = 0; i < 4; ++i)
      Box(l, i % 2 ? kWhite : roof, {-0.3f + 0.2f * static_cast<float>(i), 0.56f, -0.66f}, {0.2f, 0.04f, 0.3f}, {-20, 0, 0});
  }
  if (level >= 2) {
    // Half the annex width is 0.3, so its inner side meets the house wall: at w = 1.5 it spans
    // -1.35 to -0.75.
    Box(l, wall, {-w * 0.5f - 0.3f, 0.3f, 0.1f}, {0.6f, 0.6f, 0.8f});
    Roof(l, roof, {-w * 0.5f - 0.3f, 0, 0.1f}, 0.6f, 0.8f, 0.6f);
  }
  if (level >= 3) {
    // A loaf for a sign, and a second chimney smoking away.
    Ball(l, C(196, 128, 60), {0, 1.5f, -0.1f}, {0.6f, 0.28f, 0.3f});
    Box(l, C(90, 60, 35), {0, 1.28f, -0.1f}, {0.06f, 0.2f, 0.06f});
    Box(l, wall, {w * 0.5f + 0.3f, 0.3f, 0.1f}, {0.6f, 0.6f, 0.8f});
    Roof(l, roof, {w * 0.5f + 0.3f, 0, 0.1f}, 0.6f, 0.8f, 0.6f);
  }
}

void Fountain(GameObject& l, int level) {
  const Color water = C(80, 170, 230);
  // Diameters by level are 1.1, 1.3, 1.5 and 1.5.
  const float basin = 1.1f + 0.2f * static_cast<float>(std::min(level, 2));
  Cyl(l, kStone, {0, 0, 0}, basin, 0.3f);
  // A thin disc centred on the rim height of 0.3 and 0.04 thick, so its surface lies 0.02 above
  // the stone instead of level with it.
  engine::AddMeshPart(l, "Water", CylMesh(), Glow(water), {0, 0.3f, 0}, {basin * 0.86f, 0.02f, basin * 0.86f});
  // The pieces stack, each starting where the one below ends: stem 0.3 to 1.0, bowl to 1.1, upper
  // stem to 1.5, then the cap of level 3. Changing one height means moving everything above it.
  if (level >= 1) Cyl(l, kStone, {0, 0.3f, 0}, 0.22f, 0.7f);
  if (level >= 1) Cyl(l, kStone, {0, 1.0f, 0}, 0.6f, 0.1f);
  if (level >= 2) {
    engine::AddMeshPart(l, "Water", CylMesh(), Glow(water), {0, 1.1f, 0}, {0.5f, 0.02f, 0.5f});
    Cyl(l, kStone, {0, 1.1f, 0}, 0.12f, 0.4f);
    for (int i = 0; i < 4; ++i) {
      // Quarter turns around the basin. At 0.55 of the diameter the balls sit just outside the
      // rim, 0.825 against 0.75 at level 2.
      const float a = 1.5708f * static_cast<float>(i);
      Ball(l, C(120, 200, 120), {std::cos(a) * basin * 0.55f, 0.35f, std::sin(a) * basin * 0.55f}, Vec3(0.22f));
    }
  }
  if (level >= 3) {
    GlowBall(l, C(90, 230, 250), {0, 1.75f, 0}, {0.3f, 0.46f, 0.3f});
    Cyl(l, kStone, {0, 1.5f, 0}, 0.34f, 0.06f);
  }
}

void Windmill(GameObject& l, int level) {
  const Color body = C(232, 226, 214), cap = C(150, 80, 60), sail = C(245, 240, 225), beam = C(110, 80, 50);
  const float h = 1.3f + 0.25f * static_cast<float>(level);
  Cyl(l, body, {0, 0, 0}, 0.9f, h * 0.5f);
  Cyl(l, body, {0, h * 0.5f, 0}, 0.72f, h * 0.5f);
  Ball(l, cap, {0, h, 0}, {0.8f, 0.55f, 0.8f});
  Box(l, kDoor, {0, 0.22f, -0.45f}, {0.24f, 0.44f, 0.04f});
  const int blades = level >= 2 ? 6 : 4;
  // Arm and tower grow together so that the sails clear the ground: the lowest reach is h - 0.1 -
  // arm, which is 0.5 at level 0 and 0.89 at level 3.
  const float arm = 0.7f + 0.12f * static_cast<float>(level);
  engine::GameObject& hub = Box(l, beam, {0, h - 0.1f, -0.45f}, {0.16f, 0.16f, 0.12f});
  (void)hub;
  for (int i = 0; i < blades; ++i) {
    // Degrees clockwise from straight up, as the euler angles need them; the sine and cosine below
    // take the same angle in radians. Four blades stand at 15, 105, 195 and 285.
    const float a = 360.0f * static_cast<float>(i) / static_cast<float>(blades) + 15.0f;
    const float r = 3.14159265f * a / 180.0f;
    // Placed half an arm out, so the inner end lies at the hub. The turn is -a because a positive
    // turn about z runs against the clockwise angle used for the position.
    Box(l, sail, {std::sin(r) * arm * 0.5f, h - 0.1f + std::cos(r) * arm * 0.5f, -0.5f}, {0.18f, arm, 0.03f},
        {0, 0, -a});
  }
  if (level >= 1) Box(l, C(200, 170, 90), {0.75f, 0.2f, 0.2f}, {0.4f, 0.4f, 0.4f});  // sacks of flour
  if (level >= 3) {
    Box(l, C(190, 60, 50), {-0.9f, 0.35f, 0.3f}, {0.7f, 0.7f, 0.7f});
    Roof(l, C(120, 50, 40), {-0.9f, 0, 0.3f}, 0.7f, 0.7f, 0.7f);
  }
}

void Lighthouse(GameObject& l, int level) {
  const Color red = C(210, 50, 50);
  // From three bands at level 0 to six at level 3. The lowest is red at every level, since the
  // colours alternate from the bottom.
  const int bands = 3 + level;
  const float band = 0.32f;
  float diameter = 0.8f;
  Cyl(l, kStone, {0, 0, 0}, 1.1f, 0.15f);
  for (int i = 0; i < bands; ++i) {
    Cyl(l, i % 2 ? kWhite : red, {0, 0.15f + band * static_cast<float>(i), 0}, diameter, band);
    diameter -= 0.04f;
  }
  // The lantern parts build on this height and on the diameter left after the last band: 1.11 and
  // 0.68 at level 0, 2.07 and 0.56 at level 3.
  const float top = 0.15f + band * static_cast<float>(bands);
  Cyl(l, C(60, 60, 70), {0, top, 0}, diameter + 0.2f, 0.06f);
  GlowBall(l, C(255, 230, 120), {0, top + 0.22f, 0}, Vec3(diameter * 0.8f));
  Ball(l, red, {0, top + 0.46f, 0}, {diameter * 0.9f, 0.3f, diameter * 0.9f});
  if (level >= 2) {
    Box(l, kWhite, {0.85f, 0.3f, 0.2f}, {0.6f, 0.6f, 0.6f});
    Roof(l, C(60, 90, 150), {0.85f, 0, 0.2f}, 0.6f, 0.6f, 0.6f);
  }
  if (level >= 3) {
    // Boards 0.18 wide at steps of 0.2 leave gaps of 0.02.
    for (int i = 0; i < 5; ++i) Box(l, C(140, 100, 60), {-0.6f - 0.2f * static_cast<float>(i), 0.05f, -0.6f}, {0.18f, 0.1f, 0.5f});
  }
}

void Market(GameObject& l, int level) {
  const Color stripes[4] = {C(230, 70, 70), C(70, 140, 230), C(240, 180, 40), C(90, 190, 90)};
  const int stalls = 1 + level;
  for (int i = 0; i < stalls; ++i) {
    // Keeps the row centred for any number of stalls: three stand at -0.62, 0 and 0.62, four at
    // -0.93, -0.31, 0.31 and 0.93.
    const float x = (static_cast<float>(i) - static_cast<float>(stalls - 1) * 0.5f) * 0.62f;
    const float z = (i % 2) ? 0.35f : -0.15f;
    Box(l, C(150, 105, 65), {x, 0.2f, z}, {0.5f, 0.4f, 0.4f});
    Box(l, C(120, 80, 50), {x - 0.22f, 0.45f, z - 0.18f}, {0.04f, 0.9f, 0.04f});
    Box(l, C(120, 80, 50), {x + 0.22f, 0.45f, z - 0.18f}, {0.04f, 0.9f, 0.04f});
    // Three strips side by side, the outer two in the stall's colour and the middle one white,
    // lying just above the posts, which end at 0.9.
    for (int s = 0; s < 3; ++s)
      Box(l, s % 2 ? kWhite : stripes[i % 4], {x - 0.18f + 0.18f * static_cast<float>(s), 0.92f, z}, {0.18f, 0.04f, 0.56f},
          {14, 0, 0});
    // Goods on the counter.
    Ball(l, stripes[(i + 2) % 4], {x - 0.1f, 0.45f, z}, Vec3(0.14f));
    Ball(l, C(240, 140, 40), {x + 0.1f, 0.45f, z}, Vec3(0.14f));
  }
  if (level >= 2) Cyl(l, C(110, 90, 70), {0, 0, 0.9f}, 0.3f, 0.25f);
}

void Observatory(GameObject& l, int level) {
  const Color wall = C(200, 205, 220), dome = C(90, 110, 170);
  const float h = 0.7f + 0.2f * static_cast<float>(level);
  Cyl(l, wall, {0, 0, 0}, 1.1f, h);
  // Centred on the top of the wall and just as wide, so the lower half disappears inside and the
  // upper half forms the dome.
  Ball(l, dome, {0, h, 0}, {1.1f, 0.9f, 1.1f});
  Box(l, C(40, 40, 60), {0, h + 0.2f, -0.3f}, {0.18f, 0.5f, 0.1f}, {-30, 0, 0});  // the slit
  Box(l, kDoor, {0, 0.22f, -0.55f}, {0.26f, 0.44f, 0.04f});
  if (level >= 1) Cyl(l, C(70, 70, 80), {0, h + 0.25f, -0.35f}, 0.14f, 0.6f, {-50, 0, 0});  // telescope
  if (level >= 2) {
    // The side towers follow the main wall and stay 0.4 higher: at level 2 the wall is 1.1, the
    // tower 1.5 and its light is centred at 1.65.
    Cyl(l, wall, {0.8f, 0, 0.3f}, 0.4f, h + 0.4f);
    GlowBall(l, C(170, 120, 255), {0.8f, h + 0.55f, 0.3f}, Vec3(0.3f));
  }
  if (level >= 3) {
    Cyl(l, wall, {-0.8f, 0, 0.3f}, 0.4f, h + 0.4f);
    GlowBall(l, C(170, 120, 255), {-0.8f, h + 0.55f, 0.3f}, Vec3(0.3f));
    Ball(l, C(250, 230, 120), {0, h + 0.75f, 0}, Vec3(0.16f));
  }
}

using Builder = void (*)(GameObject&, int);
struct Model {
  const char* name;
  Builder build;
};
// Names and the templates both come from this table, so a new model needs a builder and a row
// here. Names must differ: the template map would keep just the first of two equal ones, while
// Names would list both.
const Model kModels[] = {{"Bakery", Bakery},         {"Fountain", Fountain}, {"Windmill", Windmill},
                         {"Lighthouse", Lighthouse}, {"Market", Market},     {"Observatory", Observatory}};

engine::Prefab MakePrefab(const Model& m) {
  // Copied out so that the lambda, which runs whenever the template is instantiated, holds the
  // function itself and no reference to the table row.
  Builder build = m.build;
  return engine::Prefab{m.name, [build](GameObject& root) {
                          engine::Engine& e = root.engine();
                          // CityBuildingVisualHandler::Reset looks this child up by its name, and
                          // takes the order in which the levels are created below as their index.
                          GameObject& anim = e.CreateGameObject("Anim", &root.transform());
                          for (int level = 0; level < kLevels; ++level) {
                            GameObject& lvl = e.CreateGameObject("Level" + std::to_string(level), &anim.transform());
                            build(lvl, level);
                            lvl.SetActive(level == 0);
                          }
                          auto& visual = root.AddComponent<CityBuildingVisualHandler>();
                          // Can be set only once the component exists. Should Awake run before
                          // this, it finds no root and leaves the level list empty; SetLevel then
                          // fills it on first use.
                          visual.Anim = &anim.transform();
                        }};
}

// Built on the first call and never changed afterwards, so the pointers given out by Find stay
// valid for the rest of the run.
const std::map<std::string, engine::Prefab>& Prefabs() {
  static const std::map<std::string, engine::Prefab> all = [] {
    std::map<std::string, engine::Prefab> m;
    for (const Model& model : kModels) m.emplace(model.name, MakePrefab(model));
    return m;
  }();
  return all;
}

}  // namespace

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Model& m : kModels) n.emplace_back(m.name);
    return n;
  }();
  return names;
}

bool Has(const std::string& name) { return Prefabs().count(name) != 0; }

const engine::Prefab* Find(const std::string& name) {
  const auto it = Prefabs().find(name);
  return it == Prefabs().end() ? nullptr : &it->second;
}

GameObject& BuildSite(GameObject& parent) {
  GameObject& site = parent.engine().CreateGameObject("BuildSite", &parent.transform());
  Box(site, C(150, 120, 85), {0, 0.02f, 0}, {2.0f, 0.04f, 2.0f});
  const Color post = C(235, 150, 40), bar = C(245, 240, 235);
  for (int i = 0; i < 4; ++i) {
    // The low bit of i picks the x side and the high bit the z side, which visits the four corners
    // once each.
    const float x = i % 2 ? 0.95f : -0.95f, z = i / 2 ? 0.95f : -0.95f;
    Box(site, post, {x, 0.25f, z}, {0.08f, 0.5f, 0.08f});
  }
  // Two rails at the front and one on either side; the back (+z) stays open.
  Box(site, bar, {0, 0.38f, -0.95f}, {1.9f, 0.06f, 0.04f});
  Box(site, post, {0, 0.24f, -0.95f}, {1.9f, 0.06f, 0.04f});
  Box(site, bar, {-0.95f, 0.38f, 0}, {0.04f, 0.06f, 1.9f});
  Box(site, bar, {0.95f, 0.38f, 0}, {0.04f, 0.06f, 1.9f});
  // A little crane arm over the plot.
  Box(site, C(240, 190, 40), {0.7f, 0.8f, 0.7f}, {0.08f, 1.6f, 0.08f});
  // The arm runs from -0.05 to 0.75, over the mast at 0.7, and the cable at 0.05 ends inside it.
  Box(site, C(240, 190, 40), {0.35f, 1.58f, 0.7f}, {0.8f, 0.07f, 0.07f});
  Box(site, C(80, 80, 80), {0.05f, 1.35f, 0.7f}, {0.02f, 0.45f, 0.02f});
  return site;
}

GameObject& BrickPile(GameObject& parent, int variant) {
  GameObject& pile = parent.engine().CreateGameObject("Bricks" + std::to_string(variant), &parent.transform());
  const Color brick = C(190, 90, 60), dark = C(150, 70, 50);
  // Each row has one brick fewer than the row below, and the top row has two: variant 0 stacks 3
  // and 2, variant 2 stacks 5, 4, 3 and 2.
  const int rows = 2 + variant;
  for (int r = 0; r < rows; ++r)
    for (int i = 0; i < rows - r + 1; ++i) {
      // Bricks 0.2 wide at steps of 0.22, each row shifted by half a step so that the joints are
      // staggered.
      const float x = -0.5f + 0.22f * static_cast<float>(i) + 0.11f * static_cast<float>(r);
      Box(pile, (i + r) % 2 ? brick : dark, {x, 0.08f + 0.1f * static_cast<float>(r), -0.3f + 0.1f * variant},
          {0.2f, 0.09f, 0.12f});
    }
  if (variant == 2) Box(pile, C(200, 200, 195), {0.3f, 0.12f, 0.3f}, {0.3f, 0.2f, 0.3f});  // a sack of cement
  return pile;
}

GameObject& SelectionRing(GameObject& parent) {
  GameObject& ring = parent.engine().CreateGameObject("SelectionVisual", &parent.transform());
  const int pieces = 20;
  for (int i = 0; i < pieces; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(pieces);
    // The yaw turns the long side of a piece along the circle. Twenty pieces at radius 1.2 are
    // about 0.377 apart, so a length of 0.34 leaves small gaps.
    engine::AddMeshPart(ring, "Ring", BoxMesh(), Glow(C(255, 220, 60)), {std::cos(a) * 1.2f, 0.05f, std::sin(a) * 1.2f},
                        {0.34f, 0.05f, 0.1f}, {0, -a * 57.29578f + 90.0f, 0});
  }
  return ring;
}

GameObject& UnlockSparks(GameObject& parent) {
  GameObject& fx = parent.engine().CreateGameObject("UnlockFX", &parent.transform());
  fx.transform().SetLocalPosition({0, 0.6f, 0});
  auto& ps = fx.AddComponent<engine::ParticleSystem>();
  ps.looping = false;
  ps.duration = 1.0f;
  // No steady stream: the burst at the start is the sole source of sparks. The longest spark lives
  // 0.9, within the duration of 1.
  ps.rateOverTime = 0.0f;
  ps.bursts = {{0.0f, 60}};
  ps.startSpeed = {2.0f, 4.0f};
  ps.startLifetime = {0.5f, 0.9f};
  ps.startSize = {0.08f, 0.18f};
  ps.startColorA = C(255, 230, 90);
  ps.startColorB = C(255, 255, 255);
  ps.gravityModifier = 0.4f;
  ps.radius = 0.5f;
  ps.blend = engine::BlendMode::Additive;
  return fx;
}

GameObject& BoostGlow(GameObject& parent) {
  GameObject& fx = parent.engine().CreateGameObject("X2FX", &parent.transform());
  auto& ps = fx.AddComponent<engine::ParticleSystem>();
  ps.looping = true;
  // With lifetimes of 1.0 to 1.6, about 23 sparks are in the air at a time (18 x 1.3).
  ps.rateOverTime = 18.0f;
  ps.shape = engine::ParticleShape::Box;
  ps.boxSize = {1.8f, 0.1f, 1.8f};
  ps.startSpeed = {0.4f, 0.9f};
  ps.startLifetime = {1.0f, 1.6f};
  ps.startSize = {0.06f, 0.12f};
  ps.startColorA = C(120, 255, 160);
  ps.startColorB = C(255, 240, 120);
  ps.gravityModifier = -0.05f;
  ps.blend = engine::BlendMode::Additive;
  return fx;
}

GameObject& Tree(GameObject& parent, Vec3 pos, float size) {
  GameObject& t = parent.engine().CreateGameObject("Tree", &parent.transform());
  t.transform().SetLocalPosition(pos);
  // Every offset and width is multiplied by size, so the parts keep touching: at size 2 the trunk
  // is 1.0 high and the crown is centred at 1.4.
  Cyl(t, C(120, 80, 45), {0, 0, 0}, 0.14f * size, 0.5f * size);
  Ball(t, C(70, 160, 70), {0, 0.7f * size, 0}, Vec3(0.6f * size));
  Ball(t, C(90, 180, 80), {0.1f * size, 0.95f * size, 0.05f * size}, Vec3(0.4f * size));
  return t;
}

GameObject& Lamp(GameObject& parent, Vec3 pos) {
  GameObject& t = parent.engine().CreateGameObject("Lamp", &parent.transform());
  t.transform().SetLocalPosition(pos);
  Cyl(t, C(50, 55, 65), {0, 0, 0}, 0.06f, 0.8f);
  GlowBall(t, C(255, 230, 150), {0, 0.86f, 0}, Vec3(0.16f));
  return t;
}

GameObject& FlowerBed(GameObject& parent, Vec3 pos, Color flowers) {
  GameObject& t = parent.engine().CreateGameObject("FlowerBed", &parent.transform());
  t.transform().SetLocalPosition(pos);
  Box(t, C(110, 80, 55), {0, 0.05f, 0}, {0.6f, 0.1f, 0.3f});
  for (int i = 0; i < 4; ++i) Ball(t, flowers, {-0.22f + 0.15f * static_cast<float>(i), 0.14f, 0}, Vec3(0.1f));
  return t;
}

GameObject& Bench(GameObject& parent, Vec3 pos, float yaw) {
  GameObject& t = parent.engine().CreateGameObject("Bench", &parent.transform());
  t.transform().SetLocalPosition(pos);
  // The parts below are placed in the bench's own axes, with the back rest on +z, so at yaw 0 a
  // sitter faces -z.
  t.transform().SetLocalEulerAngles({0, yaw, 0});
  Box(t, C(150, 100, 60), {0, 0.18f, 0}, {0.6f, 0.05f, 0.2f});
  Box(t, C(150, 100, 60), {0, 0.32f, 0.09f}, {0.6f, 0.18f, 0.04f});
  Box(t, C(60, 60, 60), {-0.25f, 0.09f, 0}, {0.04f, 0.18f, 0.18f});
  Box(t, C(60, 60, 60), {0.25f, 0.09f, 0}, {0.04f, 0.18f, 0.18f});
  return t;
}

}  // namespace cubedig::CityModels
