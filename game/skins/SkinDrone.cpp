/*
 * Assembles a quad-rotor from primitive meshes in the skin's drone colours and sets it hovering
 * with a looping animation. The fixed parts hang straight from the drone, while each rotor is a
 * group of its own under "Rotors", which the animation turns by its path. SkinDronePrefab wraps
 * the same builder as a template.
 */
#include "game/skins/SkinDrone.h"

#include "engine/render/Animator.h"
#include "engine/render/Primitives.h"
#include "game/skins/SkinKit.h"
#include "game/skins/SkinMeshes.h"

namespace cubedig {

using engine::Vec3;

void BuildSkinDrone(engine::GameObject& drone, const Item& skin) {
  namespace Primitives = engine::Primitives;
  SkinKit k(drone);
  const MaterialRef body = SkinKit::Paint(skin.DroneColor, skin.ID + " drone");
  const MaterialRef accent = SkinKit::Paint(skin.DroneAccentColor, skin.ID + " drone accent");
  const MaterialRef dark = SkinKit::Paint(SkinKit::Shade(skin.DroneAccentColor, -0.55f), "Drone rotor");
  const MaterialRef eye = SkinKit::Glow(engine::Color(0.55f, 0.95f, 1.0f), 0.9f, "Drone eye");
  const MaterialRef steel = SkinKit::Paint(engine::Color::FromBytes(190, 198, 208), "Drone bit");

  k.Part(drone, "Body", Primitives::Sphere(20, 12), body, Vec3(0.0f), {0.62f, 0.34f, 0.62f});
  k.Part(drone, "Canopy", Primitives::Sphere(16, 10), accent, {0.0f, 0.1f, 0.0f}, {0.4f, 0.24f, 0.4f});
  k.Part(drone, "Eye", Primitives::Sphere(12, 8), eye, {0.0f, 0.0f, -0.29f}, {0.16f, 0.12f, 0.08f});
  k.Pointed(drone, "Drill", SkinMeshes::Cone(), steel, {0.0f, -0.12f, 0.0f}, {0.0f, -0.48f, 0.0f}, 0.1f);
  engine::GameObject& rotors = k.Group(drone, "Rotors", Vec3(0.0f));
  SkinKit::Around(4, 45.0f, [&](int i, float a) {
    const float r = a * engine::Mathf::Deg2Rad;
    // The arms lie in the horizontal xz plane: at a = 45 the hub is about (0.37, 0.06, 0.37).
    const Vec3 hub(std::cos(r) * 0.52f, 0.06f, std::sin(r) * 0.52f);
    k.Beam(drone, "Strut", accent, Vec3(0.0f, 0.04f, 0.0f), hub, 0.08f, 0.06f, Vec3(0.0f, 1.0f, 0.0f));
    k.Part(drone, "Motor", Primitives::Cylinder(12), dark, hub, {0.12f, 0.06f, 0.12f});
    // The group's origin is the rotor's axis, 0.08 above the motor's centre; blades and guard are
    // centred on it so they turn in place.
    engine::GameObject& rotor = k.Group(rotors, "Rotor " + std::to_string(i), hub + Vec3(0.0f, 0.08f, 0.0f));
    k.Part(rotor, "Blade", Primitives::Box(), dark, Vec3(0.0f), {0.46f, 0.015f, 0.06f});
    k.Part(rotor, "Blade", Primitives::Box(), dark, Vec3(0.0f), {0.06f, 0.015f, 0.46f});
    k.Part(rotor, "Guard", Primitives::Cylinder(20), SkinKit::Paint(skin.DroneColor, "Drone guard"),
           Vec3(0.0f, -0.02f, 0.0f), {0.5f, 0.008f, 0.5f});
  });

  auto clip = std::make_shared<engine::AnimationClip>("Hover", 0.2f, true);
  // These paths must match the group names given above, or the rotors stand still. A turn takes
  // 0.2 seconds, five a second, and 360 degrees is the same pose as 0, so the loop shows no jump.
  for (int i = 0; i < 4; ++i)
    clip->AddTrack("Rotors/Rotor " + std::to_string(i), engine::AnimProperty::LocalEulerAngles,
                   {{0.0f, Vec3(0.0f)}, {0.1f, Vec3(0.0f, 180.0f, 0.0f)}, {0.2f, Vec3(0.0f, 360.0f, 0.0f)}});
  drone.AddComponent<engine::Animator>().AddState("Hover", clip);
}

// The lambda keeps its own copy of the reference for when the template is built. A null skin gives
// an object with no parts.
engine::Prefab SkinDronePrefab(ItemRef skin) {
  const std::string name = skin ? skin->ID + " Drone" : std::string("Skin Drone");
  return engine::Prefab{name, [skin](engine::GameObject& root) {
                          if (skin) BuildSkinDrone(root, *skin);
                        }};
}

}  // namespace cubedig
