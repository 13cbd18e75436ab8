/*
 * Holds the table of head models and the functions that build them from discs, beams and pointed
 * meshes. Find picks a row by id, PaintOf turns the skin's three head colours into materials, and
 * the row's builder adds its parts under the kit's root. Builders work round the z axis, about
 * which the finished head spins, with smaller z nearer the player. A part that moves by itself is
 * a named group, and the table repeats that name for the animation.
 */
#include "game/skins/SkinHeadModels.h"

#include <cmath>

#include "engine/render/Primitives.h"
#include "game/inventory/Item.h"
#include "game/skins/SkinMeshes.h"

namespace cubedig::SkinHeadModels {

namespace {

using engine::Color;
using engine::Vec3;
namespace Primitives = engine::Primitives;

// Builders give depths relative to this z, so kFace - 0.1 lies in front of the plane and kFace +
// 0.1 behind it.
constexpr float kFace = 0.85f;  // the cutting plane

// Angle 0 points along +x and 90 along +y: Polar(0.5, 90, kFace) is (0, 0.5, 0.85). With z = 0 the
// result also serves as a direction or an in-plane offset.
Vec3 Polar(float radius, float degrees, float z) {
  const float r = degrees * engine::Mathf::Deg2Rad;
  return {std::cos(r) * radius, std::sin(r) * radius, z};
}

// A ring of saw teeth round a disc's rim.
void Teeth(SkinKit& k, engine::GameObject& parent, const MaterialRef& m, float radius, float z, int count,
           float offsetDegrees, float depth) {
  // Teeth scale with the disc: radius 0.75 gives boxes of 0.225 by 0.15. The extra 30 degrees tilt
  // each one off the radius, so the rim looks raked rather than square.
  SkinKit::Around(count, offsetDegrees, [&](int, float a) {
    k.Part(parent, "Tooth", Primitives::Box(), m, Polar(radius, a, z), {radius * 0.3f, radius * 0.2f, depth},
           {0.0f, 0.0f, a + 30.0f});
  });
}

void ClassicSaw(SkinKit& k, const HeadPaint& p) {
  engine::GameObject& r = k.root();
  k.Disc(r, "Disc", p.main, {0, 0, kFace}, 0.75f, 0.18f, 28);
  // Sits 0.1 nearer the player than the disc, so the hub stands out from its face.
  k.Disc(r, "Hub", p.detail, {0, 0, kFace - 0.1f}, 0.22f, 0.24f, 16);
  Teeth(k, r, p.accent, 0.75f, kFace, 10, 0.0f, 0.16f);
}

void TwinDisc(SkinKit& k, const HeadPaint& p) {
  engine::GameObject& r = k.root();
  // The big disc behind, the small one in front turns against it.
  k.Disc(r, "Back Disc", p.main, {0, 0, kFace + 0.1f}, 0.76f, 0.1f, 32);
  Teeth(k, r, SkinKit::Paint(SkinKit::Shade(p.mainColor, -0.25f), "Back teeth"), 0.76f, kFace + 0.1f, 14, 0.0f, 0.08f);
  SkinKit::Around(6, 0.0f, [&](int, float a) {
    k.Disc(r, "Bolt", p.detail, Polar(0.64f, a, kFace + 0.04f), 0.05f, 0.04f, 10);
  });
  // The name must equal the table's counter part, and the group stays at the origin so that it
  // turns about the head's own axis. Only parts parented to it run against the back disc.
  engine::GameObject& front = k.Group(r, "Front", Vec3(0.0f));
  k.Disc(front, "Front Disc", p.accent, {0, 0, kFace - 0.06f}, 0.5f, 0.08f, 28);
  Teeth(k, front, p.detail, 0.5f, kFace - 0.06f, 10, 18.0f, 0.06f);
  SkinKit::Around(3, 90.0f, [&](int, float a) {
    k.Beam(front, "Spoke", p.main, Polar(0.12f, a, kFace - 0.11f), Polar(0.42f, a, kFace - 0.11f), 0.09f, 0.03f);
  });
  k.Disc(front, "Hub", p.detail, {0, 0, kFace - 0.14f}, 0.16f, 0.1f, 16);
}

void DrillCone(SkinKit& k, const HeadPaint& p) {
  engine::GameObject& r = k.root();
  // An auger bit: a winding blade round a shaft, widening from its point
  // to a collar. Seen from the front each turn shows past the one before,
  // so the blade reads as a spiral; from the side as a corkscrew.
  constexpr float front = 0.3f, back = 1.1f;
  k.Disc(r, "Collar", p.detail, {0, 0, back + 0.04f}, 0.8f, 0.1f, 32);
  k.Pointed(r, "Shaft", Primitives::Cylinder(16), p.detail, {0, 0, front}, {0, 0, back}, 0.14f);
  // Runs from z = 0.34 to 0.02, so the tip leads the blade, whose first step lies at z = 0.3.
  k.Pointed(r, "Point", SkinMeshes::Cone(), p.main, {0, 0, front + 0.04f}, {0, 0, 0.02f}, 0.2f);
  constexpr int kSteps = 72;
  // Two turns in 72 steps, 10 degrees apart; the <= adds a 73rd blade so both ends are covered.
  // Each edge piece spans 5 degrees either side of its blade, so neighbours meet in an unbroken
  // line. Changing the step count alone would open gaps or overlaps.
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(kSteps);
    // Halfway, t = 0.5 gives a = 360, z = 0.7 and outer = 0.53: one full turn done and the blade
    // wider than at the point.
    const float a = 720.0f * t, z = front + (back - front) * t, outer = 0.3f + 0.46f * t;
    k.Beam(r, "Blade", p.accent, Polar(0.1f, a, z), Polar(outer, a, z), 0.1f + 0.08f * t, 0.035f,
           Vec3(0.0f, 0.0f, -1.0f));
    // A bright edge along the blade draws the spiral.
    k.Beam(r, "Edge", p.main, Polar(outer - 0.01f, a - 5.0f, z - 0.03f), Polar(outer - 0.01f, a + 5.0f, z - 0.03f),
           0.055f, 0.05f, Vec3(0.0f, 0.0f, -1.0f));
  }
}

void ClawBucket(SkinKit& k, const HeadPaint& p) {
  engine::GameObject& r = k.root();
  k.Disc(r, "Palm", p.main, {0, 0, kFace + 0.05f}, 0.44f, 0.2f, 24);
  k.Disc(r, "Rim", p.detail, {0, 0, kFace + 0.12f}, 0.5f, 0.08f, 24);
  k.Disc(r, "Bolt", p.accent, {0, 0, kFace - 0.06f}, 0.14f, 0.06f, 12);
  SkinKit::Around(3, 90.0f, [&](int i, float a) {
    engine::GameObject& finger = k.Group(r, "Finger " + std::to_string(i), Vec3(0.0f));
    // The finger swings out from radius 0.3 to 0.74, then back in to 0.56 and 0.36 at the claw's
    // tip, while z falls toward the player: a half-closed grip.
    const Vec3 root = Polar(0.3f, a, kFace), bend = Polar(0.74f, a, kFace - 0.2f), end = Polar(0.56f, a, 0.28f);
    const Vec3 tipEnd = Polar(0.36f, a, 0.1f);
    // The tangent at the finger's angle. Crossing it with a segment gives a normal in the finger's
    // own plane, which keeps the beam's flat side square to the bend. At a = 0 the first segment
    // is (0.44, 0, -0.2), the tangent (0, 1, 0), and the cross product (0.2, 0, 0.44).
    const Vec3 side = Polar(1.0f, a + 90.0f, 0.0f);
    const Vec3 upper = glm::normalize(glm::cross(bend - root, side));
    const Vec3 lower = glm::normalize(glm::cross(end - bend, side));
    k.Beam(finger, "Knuckle", p.main, root, bend, 0.24f, 0.16f, upper);
    k.Beam(finger, "Talon", p.main, bend, end, 0.2f, 0.14f, lower);
    // Covers the seam where the two beams meet at an angle.
    k.Part(finger, "Joint", Primitives::Sphere(14, 10), p.detail, bend, Vec3(0.24f));
    k.Pointed(finger, "Claw", SkinMeshes::Spike(), p.accent, end, tipEnd, 0.1f);
  });
}

void GemCutter(SkinKit& k, const HeadPaint& p) {
  engine::GameObject& r = k.root();
  k.Disc(r, "Ring", p.detail, {0, 0, kFace}, 0.66f, 0.14f, 32);
  k.Disc(r, "Setting", SkinKit::Paint(SkinKit::Shade(p.detailColor, -0.35f), "Setting"), {0, 0, kFace - 0.05f},
         0.46f, 0.1f, 32);
  const MaterialRef rim = SkinKit::Glow(p.accentColor, 0.25f, "Rim gem");
  const MaterialRef big = SkinKit::Glow(p.mainColor, 0.3f, "Cutter gem");
  // Gems round the rim, points outward, alternating colours.
  SkinKit::Around(10, 0.0f, [&](int i, float a) {
    // A gem's point lies at the first position and its table at the second, hence the larger
    // radius first. The count is even, so the alternating colours also differ where the ring
    // closes.
    k.Pointed(r, "Rim Gem", SkinMeshes::Gem(), i % 2 == 0 ? rim : big, Polar(0.92f, a, kFace), Polar(0.58f, a, kFace),
              0.13f);
  });
  // The big stone, its table toward the player.
  k.Pointed(r, "Stone", SkinMeshes::Gem(), big, {0, 0, kFace + 0.2f}, {0, 0, 0.38f}, 0.42f);
}

void CandySwirl(SkinKit& k, const HeadPaint& p) {
  engine::GameObject& r = k.root();
  k.Disc(r, "Candy", p.main, {0, 0, kFace}, 0.74f, 0.22f, 36);
  // Two stripes wind out from the middle over the face.
  constexpr int kSteps = 40;
  for (int stripe = 0; stripe < 2; ++stripe) {
    const MaterialRef& m = stripe == 0 ? p.accent : p.detail;
    // Point i of a stripe: the radius grows from 0.05 to 0.67 over 630 degrees, one and three
    // quarter turns. The second stripe starts 180 degrees on and stays opposite throughout; at i =
    // 20 both are at radius 0.36, at 315 and 495 degrees. The z offset of 0.115 is just over half
    // the candy's depth of 0.22, so the stripes lie on its face instead of inside it.
    auto at = [&](int i) {
      const float t = static_cast<float>(i) / static_cast<float>(kSteps);
      return Polar(0.05f + 0.62f * t, 180.0f * static_cast<float>(stripe) + 630.0f * t, kFace - 0.115f);
    };
    // Stops before kSteps because each beam joins point i to point i + 1: 41 points make 40 beams.
    for (int i = 0; i < kSteps; ++i)
      k.Beam(r, "Stripe", m, at(i), at(i + 1), 0.07f + 0.09f * static_cast<float>(i) / kSteps, 0.02f);
  }
  SkinKit::Around(18, 0.0f, [&](int i, float a) {
    k.Part(r, "Sprinkle", Primitives::Sphere(10, 8), i % 2 == 0 ? p.accent : p.detail, Polar(0.76f, a, kFace),
           Vec3(0.16f));
  });
}

void IceCrystal(SkinKit& k, const HeadPaint& p) {
  engine::GameObject& r = k.root();
  const MaterialRef ice = SkinKit::Glow(p.mainColor, 0.18f, "Ice");
  const MaterialRef frost = SkinKit::Glow(p.accentColor, 0.25f, "Frost");
  // Six sides, to match the six arms.
  k.Disc(r, "Core", p.detail, {0, 0, kFace}, 0.3f, 0.16f, 6);
  k.Pointed(r, "Shard", SkinMeshes::Spike(), frost, {0, 0, kFace}, {0, 0, kFace - 0.5f}, 0.2f);
  // Six arms with two twigs each: a snowflake seen from the front.
  SkinKit::Around(6, 90.0f, [&](int, float a) {
    k.Pointed(r, "Arm", SkinMeshes::Spike(), ice, Polar(0.16f, a, kFace), Polar(0.9f, a, kFace), 0.1f);
    // The twigs leave the arm at radius 0.5, 50 degrees to either side: for the arm at 90 they
    // point to 40 and 140. Their offset has z = 0, so they stay in the cutting plane.
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 from = Polar(0.5f, a, kFace);
      k.Pointed(r, "Twig", SkinMeshes::Spike(), frost, from, from + Polar(0.26f, a + side * 50.0f, 0.0f), 0.05f);
    }
  });
  // The arms start at 90 and stand 60 apart, so starting at 120 puts each spur midway between two
  // of them.
  SkinKit::Around(6, 120.0f, [&](int, float a) {
    k.Pointed(r, "Spur", SkinMeshes::Spike(), p.detail, Polar(0.2f, a, kFace), Polar(0.46f, a, kFace), 0.06f);
  });
}

void LavaMace(SkinKit& k, const HeadPaint& p) {
  engine::GameObject& r = k.root();
  const Vec3 c(0, 0, kFace);
  const MaterialRef lava = SkinKit::Glow(p.accentColor, 0.7f, "Lava");
  const MaterialRef hot = SkinKit::Glow(p.detailColor, 0.9f, "Hot");
  k.Part(r, "Rock", Primitives::Sphere(12, 8), p.main, c, Vec3(0.96f));
  // Spikes all round: a ring in the cutting plane and two tilted rings.
  auto spike = [&](Vec3 dir) {
    // Unit length makes the distances below hold for any direction passed in: each spike starts
    // 0.4 from the centre, inside the rock, and ends at 0.86.
    dir = glm::normalize(dir);
    k.Pointed(r, "Spike", SkinMeshes::Spike(), lava, c + dir * 0.4f, c + dir * 0.86f, 0.11f);
    k.Part(r, "Ember", Primitives::Sphere(8, 6), hot, c + dir * 0.46f, Vec3(0.14f));
  };
  SkinKit::Around(8, 0.0f, [&](int, float a) { spike(Polar(1.0f, a, 0.0f)); });
  // Five spikes stand 72 degrees apart; the 36 here staggers the front ring against the back one,
  // which starts at 0.
  SkinKit::Around(5, 36.0f, [&](int, float a) { spike(Polar(0.8f, a, -0.6f)); });
  SkinKit::Around(5, 0.0f, [&](int, float a) { spike(Polar(0.8f, a, 0.6f)); });
  spike({0, 0, -1});
  // Glowing cracks over the face.
  SkinKit::Around(3, 15.0f, [&](int, float a) {
    // The ends lie about 0.485 and 0.495 from the centre, just outside the rock's radius of 0.48,
    // so the cracks show on its surface.
    k.Beam(r, "Crack", lava, c + Polar(0.12f, a, -0.47f), c + Polar(0.36f, a + 25.0f, -0.34f), 0.05f, 0.04f);
  });
}

void RobotFist(SkinKit& k, const HeadPaint& p) {
  engine::GameObject& r = k.root();
  const MaterialRef light = SkinKit::Glow(p.accentColor, 0.8f, "Fist light");
  const MaterialRef plate = SkinKit::Paint(SkinKit::Shade(p.mainColor, 0.2f), "Fist plate");
  k.Disc(r, "Wrist", p.detail, {0, 0, kFace + 0.15f}, 0.36f, 0.3f, 20);
  k.Disc(r, "Cuff Light", light, {0, 0, kFace}, 0.58f, 0.06f, 28);
  SkinKit::Around(6, 0.0f, [&](int, float a) {
    k.Disc(r, "Cuff Bolt", p.detail, Polar(0.5f, a, kFace - 0.04f), 0.05f, 0.04f, 10);
  });
  // The name must equal the table's punch part. The punch animation sets this group's local
  // position outright, starting from zero, so any offset given here would be lost; the parts carry
  // their own positions instead. Wrist and cuff stay outside it and do not punch.
  engine::GameObject& fist = k.Group(r, "Fist", Vec3(0.0f));
  k.Part(fist, "Hand", Primitives::Box(), p.main, {0.0f, -0.04f, 0.66f}, {0.92f, 0.86f, 0.36f});
  for (int i = 0; i < 4; ++i) {
    // Centres at -0.33, -0.11, 0.11 and 0.33; fingers 0.2 wide leave gaps of 0.02.
    const float x = -0.33f + 0.22f * static_cast<float>(i);
    k.Part(fist, "Finger", Primitives::Box(), plate, {x, 0.13f, 0.4f}, {0.2f, 0.42f, 0.28f});
    k.Disc(fist, "Stud", p.detail, {x, 0.18f, 0.25f}, 0.06f, 0.04f, 10);
  }
  k.Part(fist, "Thumb", Primitives::Box(), plate, {-0.12f, -0.28f, 0.42f}, {0.58f, 0.19f, 0.26f});
  k.Part(fist, "Light", Primitives::Box(), light, {0.0f, -0.4f, 0.47f}, {0.6f, 0.05f, 0.04f});
}

void CrownSaw(SkinKit& k, const HeadPaint& p) {
  engine::GameObject& r = k.root();
  const MaterialRef gold = p.main;
  const MaterialRef bright = SkinKit::Paint(SkinKit::Shade(p.mainColor, 0.25f), "Bright gold");
  const MaterialRef ruby = SkinKit::Glow(p.accentColor, 0.3f, "Ruby");
  const MaterialRef sapphire = SkinKit::Glow(p.detailColor, 0.3f, "Sapphire");
  k.Disc(r, "Disc", gold, {0, 0, kFace + 0.05f}, 0.72f, 0.14f, 32);
  Teeth(k, r, bright, 0.72f, kFace + 0.05f, 14, 0.0f, 0.12f);
  k.Disc(r, "Band", bright, {0, 0, kFace - 0.06f}, 0.56f, 0.1f, 32);
  k.Disc(r, "Velvet", SkinKit::Paint(SkinKit::Shade(p.accentColor, -0.4f), "Velvet"), {0, 0, kFace - 0.09f}, 0.44f,
         0.08f, 32);
  // The crown's points rise toward the player, each with a pearl.
  SkinKit::Around(8, 22.5f, [&](int i, float a) {
    // Each point leans outward, from radius 0.52 to 0.6, as it comes 0.4 nearer the player.
    const Vec3 foot = Polar(0.52f, a, kFace - 0.1f), top = Polar(0.6f, a, kFace - 0.5f);
    k.Pointed(r, "Point", SkinMeshes::Spike(), gold, foot, top, 0.13f);
    k.Part(r, "Pearl", Primitives::Sphere(10, 8), bright, top, Vec3(0.1f));
    // The points are 45 degrees apart, so adding 22.5 sets each jewel midway between two of them.
    k.Pointed(r, "Jewel", SkinMeshes::Gem(), i % 2 == 0 ? ruby : sapphire, Polar(0.56f, a + 22.5f, kFace - 0.02f),
              Polar(0.56f, a + 22.5f, kFace - 0.16f), 0.07f);
  });
  k.Pointed(r, "Heart", SkinMeshes::Gem(), ruby, {0, 0, kFace + 0.05f}, {0, 0, kFace - 0.3f}, 0.22f);
}

}  // namespace

// The plain colours go along with the finished materials because several builders mix shades and
// glows of their own from them. Filled by position, in HeadPaint's field order.
HeadPaint PaintOf(const Item& skin) {
  const std::string n = skin.ID + " ";
  return {skin.HeadColor,
          skin.HeadAccentColor,
          skin.HeadDetailColor,
          SkinKit::Paint(skin.HeadColor, n + "head"),
          SkinKit::Paint(skin.HeadAccentColor, n + "head accent"),
          SkinKit::Paint(skin.HeadDetailColor, n + "head detail")};
}

const std::vector<Model>& All() {
  // Each row gives the id, the builder, the seconds per turn, the part that turns against the head
  // and the part that punches. The two part names must match groups made by that row's builder.
  // The list is static and const, so pointers handed out by Find stay valid.
  static const std::vector<Model> models{
      {"classic_saw", ClassicSaw, 0.5f, "", ""},  {"twin_disc", TwinDisc, 0.5f, "Front", ""},
      {"drill_cone", DrillCone, 0.35f, "", ""},   {"claw_bucket", ClawBucket, 1.2f, "", ""},
      {"gem_cutter", GemCutter, 0.6f, "", ""},    {"candy_swirl", CandySwirl, 0.8f, "", ""},
      {"ice_crystal", IceCrystal, 0.9f, "", ""},  {"lava_mace", LavaMace, 0.7f, "", ""},
      {"robot_fist", RobotFist, 1.6f, "", "Fist"}, {"crown_saw", CrownSaw, 0.6f, "", ""},
  };
  return models;
}

// Ids must match exactly, case included. Null means no such model, which BuildSkinHead answers
// with the classic saw.
const Model* Find(const std::string& id) {
  for (const Model& m : All())
    if (m.id == id) return &m;
  return nullptr;
}

}  // namespace cubedig::SkinHeadModels
