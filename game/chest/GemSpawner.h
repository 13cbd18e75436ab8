#pragma once
// Puts gems into the wall and, now and then, the chest-room key in front of
// it. It sits next to the level's map and answers every build or reset of
// the wall (RunEvents::wallReady) with SpawnGems, then SpawnKey.
//
// Gems: one draw per full 300 cubes; a repeated draw is lost. Each drawn
// cube carries a gem object (pooled across builds) and the tag "Gem"; the
// head turns it into "GemCollected" and the selling zone pays for it.
//
// The key: at most one per wall, only when the chest room is on and at least
// three minutes have passed since the last one, at the mean position of up
// to five random cubes. The time of the last key is saved as a .NET binary
// date ("Last_Key_Spawn"); a missing, damaged or future value reads as now
// (a clock set back must not keep keys away until that date).

#include <chrono>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/serial/DotNetTicks.h"

namespace cubedig {

class GemSpawner : public engine::Component {
 public:
  static constexpr std::chrono::minutes kKeyInterval{3};
  static constexpr int kCubesPerGem = 300;
  static constexpr int kKeyCubes = 5;

  engine::Prefab _brick;  // the gem look; its clones are named "Gem(Clone)"
  engine::Prefab _key;    // a KeyCollectable
  std::vector<engine::Ref<engine::GameObject>> _bricksPool;
  engine::Ref<engine::GameObject> key;

  void Awake() override;
  void OnDestroy() override;

  void SpawnGems(const std::vector<engine::Transform*>& bricks);
  void SpawnKey(const std::vector<engine::Transform*>& bricks);

  engine::DotNetTicks::TimePoint lastSpawnTime();
  void SetLastSpawnTime(engine::DotNetTicks::TimePoint t);
};

}  // namespace cubedig
