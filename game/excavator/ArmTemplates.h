#pragma once
// The authored arm templates: a chain of jointed bodies from a fixed base
// to the digging head, one template per length stage (each stage reaches
// further), the rail arm, and the duel opponent's arms.
//
// Layout of every arm (local to the arm's root, which the arm builder
// places at its stick position):
//   child 0  "Base"   kinematic pivot the chain hangs from
//   child 1  "Head"   Head, rigid body, trigger capsule along z reaching
//                     into the wall, solid sphere against the floor, the
//                     spinning "Saw" with its animator ("speed")
//   child 2+ "Segment i" jointed bodies, base to head
// All bodies lie on the arm layer (6), move in the plane z = kArmPlaneZ in
// front of the wall (the wall's cubes stand at z = 0), feel no gravity and
// hinge about z only.

#include <vector>

#include "engine/core/Engine.h"

namespace cubedig {

class Upgrade;

namespace ArmTemplates {

inline constexpr int kStageCount = 10;
inline constexpr float kArmPlaneZ = -0.45f;

// How far the head reaches from the base at a length stage (clamped).
float Reach(int stage);

engine::Prefab Stick(int stage);
std::vector<engine::Prefab> Sticks();
engine::Prefab RailStick();
std::vector<engine::Prefab> OpponentSticks();

// Gives the arm builder every template above.
void Configure(Upgrade& upgrade);

}  // namespace ArmTemplates
}  // namespace cubedig
