#include "game/level/Map.h"

#include "engine/physics/Rigidbody.h"
#include "game/flow/RunHooks.h"
#include "game/foundation/SingletonMB.h"
#include "game/level/LevelHooks.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/Progress.h"

namespace cubedig {

namespace {
const std::string kFinish = "Finish";
}

void Map::Processs() {
  blocks.clear();
  blocksPoses.clear();
  engine::Random& rng = engine().random();
  const bool bonus = RunHooks::IsBonusLevelActive(engine());
  for (engine::Transform* cube : transform().children()) {
    if (!cube->gameObject().CompareTag(kFinish)) continue;
    if (rng.Range(0, 10) == 4) cube->Translate({0.0f, 0.0f, rng.Range(-0.02f, 0.02f)}, engine::Space::World);
    const float s = rng.Range(0.9f, 1.3f);
    cube->SetLocalScale({s, s, s});
    const engine::Vec3 euler(static_cast<float>(rng.Range(0, 14)), static_cast<float>(rng.Range(0, 14)),
                             static_cast<float>(rng.Range(0, 14)));
    cube->SetLocalRotation(engine::Rotation::Euler(euler));
    if (!bonus) {
      blocks.push_back(cube);
      blocksPoses.push_back(cube->localPosition());
    }
  }
  CountAndPlaceGems();
}

void Map::ResetMap() {
  engine::Random& rng = engine().random();
  for (size_t i = 0; i < blocks.size() && i < blocksPoses.size(); ++i) {
    engine::Transform* cube = blocks[i];
    engine::GameObject& go = cube->gameObject();
    const engine::Vec3 euler(static_cast<float>(rng.Range(0, 12)), static_cast<float>(rng.Range(0, 12)),
                             static_cast<float>(rng.Range(0, 12)));
    cube->SetLocalPositionAndRotation(blocksPoses[i], engine::Rotation::Euler(euler));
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
  if (auto* progress = SingletonMB<Progress>::Instance()) progress->SetMaxCount(static_cast<int>(blocks.size()));
  if (LevelHooks::SpawnGems) LevelHooks::SpawnGems(engine(), blocks);
  if (LevelHooks::SpawnKey) LevelHooks::SpawnKey(engine(), blocks);
}

}  // namespace cubedig
