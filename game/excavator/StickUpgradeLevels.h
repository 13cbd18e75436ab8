#pragma once
// An alternative set of arm templates, one per length stage.

#include <vector>

#include "engine/core/Engine.h"

namespace cubedig {

struct StickUpgradeLevels {
  std::vector<engine::Prefab> _stickLevels;
};

}  // namespace cubedig
