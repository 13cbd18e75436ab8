#pragma once
// Changes the scene's ground and sky every four runs, following a cycle of
// days chosen by the level.

#include <vector>

#include "engine/core/Engine.h"
#include "game/flow/SaveKeys.h"

namespace cubedig {

struct ZoningDayConfig {
  engine::Prefab SkyTemplate;
  engine::Prefab GroundTemplate;
};

struct ZoningCycleConfig {
  std::vector<ZoningDayConfig> DayConfigs;
};

class ZoningManager : public engine::Component {
 public:
  static constexpr const char* ZONING_PREF = FlowKeys::ZoningIndex;
  static constexpr int kRunsPerDay = 4;

  std::vector<ZoningCycleConfig> Configs;
  // Stand-in scenery of the authored scene, removed once the cycle takes over.
  std::vector<engine::Ref<engine::GameObject>> ControlElements;
  engine::Ref<engine::Transform> _currentSky;
  engine::Ref<engine::Transform> _currentGround;
  int lastLoaded = -1;

  int RoundIndex() const;
  void SetRoundIndex(int value);

  void Start() override;
  void Refresh();
};

}  // namespace cubedig
