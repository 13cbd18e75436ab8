#pragma once
// Scenery that belongs to a building (its trees, lamps, fences): hidden
// while the building is locked, shown the moment it is unlocked.

#include <memory>

#include "engine/core/Engine.h"
#include "game/city/CityBuildingElementData.h"

namespace cubedig {

class CityBuildingDecorationHandler : public engine::Component {
 public:
  std::shared_ptr<CityBuildingElementData> Data;

  void Awake() override;
  void Show();
};

}  // namespace cubedig
