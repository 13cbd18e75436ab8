#include "game/level/Map.h"

#include "engine/physics/Rigidbody.h"
#include "game/foundation/SingletonMB.h"
#include "game/level/CubeTurns.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/Progress.h"
#include "game/run/RunEvents.h"
#include "game/run/RunModes.h"

namespace cubedig {

namespace {
const std::string kFinish = "Finish";
}

void Map::Processs() {
  blocks.clear();
  blocksPoses.clear();
  engine::Random& rng = engine().random();
  const bool bonus = RunModes::Of(*this).bonusLevelActive;
  const auto& cubes = transform().children();
  if (!bonus) {
    blocks.reserve(cubes.size());
    blocksPoses.reserve(cubes.size());
  }
  // The nudge is along world z; every cube shares this parent, so its
  // world-to-local matrix is worked out once (the same product a world
  // move of each cube would compute).
  const engine::Mat4 worldToLocal = glm::inverse(transform().localToWorldMatrix());
  for (engine::Transform* cube : cubes) {
    if (!cube->gameObject().CompareTag(kFinish)) continue;
    engine::Vec3 position = cube->localPosition();
    if (rng.Range(0, 10) == 4) {
      const engine::Vec3 world = cube->position() + engine::Vec3(0.0f, 0.0f, rng.Range(-0.02f, 0.02f));
      position = engine::Vec3(worldToLocal * engine::Vec4(world, 1.0f));
    }
    const float s = rng.Range(0.9f, 1.3f);
    cube->SetLocalPose(position, CubeTurns::Draw(rng, 14), {s, s, s});
    if (!bonus) {
      blocks.push_back(cube);
      blocksPoses.push_back(position);
    }
  }
  CountAndPlaceGems();
}

void Map::ResetMap() {
  engine::Random& rng = engine().random();
  for (size_t i = 0; i < blocks.size() && i < blocksPoses.size(); ++i) {
    engine::Transform* cube = blocks[i];
    engine::GameObject& go = cube->gameObject();
    cube->SetLocalPositionAndRotation(blocksPoses[i], CubeTurns::Draw(rng, 12));
    if (!go.activeSelf()) go.SetActive(true);
    // Intact cubes never carry a free body; only the others need parking.
    if (!go.CompareTag(kFinish)) {
      go.SetTag(kFinish);
      if (auto* body = go.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    }
  }
  CountAndPlaceGems();
}

void Map::CountAndPlaceGems() {
  // A bonus picture is not listed (it is never put back); its count is the
  // generator's, and an empty list must not zero it, or the first cube dug
  // would finish the level.
  if (!RunModes::Of(*this).bonusLevelActive)
    if (auto* progress = SingletonMB<Progress>::Instance()) progress->SetMaxCount(static_cast<int>(blocks.size()));
  // The gems go among the intact cubes first, then the chest key.
  RunEvents::Of(*this).wallReady.Invoke(blocks);
}

}  // namespace cubedig
