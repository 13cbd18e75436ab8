#pragma once
// The boosters' 3D pieces, built in code: the field pickup with its five
// effects, the missile with its smoke trail and blast, the launcher, the
// drone rig around a skin's drone look (drill, glow, gauge), the drone's
// dock, the solar panel and the bonus sparkle.
//
// The pickup's slots: 0 fuel, 1 cash, 2 power, 3 selling multiplier,
// 4 fuel again (the table in BoostConditions favours it when the tank is
// nearly dry).

#include "engine/core/Engine.h"

namespace cubedig {

class MissileLauncher;

namespace BoosterPrefabs {

engine::Prefab Pickup();
engine::Prefab Missile();
engine::Prefab Explosion();
// A drone with the look `look` under `parent`, docked at its dock pose.
engine::GameObject& Drone(engine::Transform& parent, const engine::Prefab& look, engine::Vec3 dockPosition);
// Our own plain drone, for a skin without a drone look.
engine::Prefab PlainDroneLook();
// A pad with a fuel hose where the drone rests between runs.
engine::GameObject& Dock(engine::Transform& parent, engine::Vec3 position);
// The launcher, switched off; the camera looks at `cameraTarget` while it fires.
MissileLauncher& Launcher(engine::Engine& e, engine::Vec3 position, bool facesLeft, engine::Transform* cameraTarget);
engine::GameObject& SolarPanel(engine::Transform& parent, engine::Vec3 localPosition);
// The gold sparkle of a cube that paid on a bonus level (a BonusFX).
engine::GameObject& BonusSparkle(engine::Engine& e);
// The burst and the countdown label of the power state (a PowerTimer).
engine::GameObject& PowerTimerObject(engine::Engine& e);

}  // namespace BoosterPrefabs
}  // namespace cubedig
