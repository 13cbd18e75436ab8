#pragma once
// The rail parts of the rail arm. The arm template (a chain hung from a
// kinematic "Base", the digging head as child 1) is the arm builder's; Fit
// turns its base into a carriage on a rail: a track stretched per length
// stage with one piece per stage beneath it, the carriage's joint to an
// anchor at the rail's start, the stage-up sparkle, and the handlers that
// keep them in step with the "Long" stage and the head.
//
//   upgrade._railsStick = RailArm::Dress(ArmTemplates::RailStick());

#include "engine/core/Engine.h"

namespace cubedig::RailArm {

// Stages the rail has pieces for; stages beyond keep the last piece lit.
inline constexpr int kPieces = 10;
// One rail section's length, the carriage's travel per stage.
inline constexpr float kSection = 2.4f;

// Fits an arm built from the rail template (see above). An arm without a
// "Base" or a head is left as it is.
void Fit(engine::GameObject& arm);

// The template `plain` with the rail parts fitted after it is built.
engine::Prefab Dress(engine::Prefab plain);

}  // namespace cubedig::RailArm
