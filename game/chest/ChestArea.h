#pragma once
// The grid of chests. Chests are made once and reused on later visits.

#include <vector>

#include "engine/core/Engine.h"

namespace cubedig {

class Chest;
class ChestRoomView;

class ChestArea : public engine::Component {
 public:
  static constexpr float kStartDelayStep = 0.1f;

  engine::Prefab chest;
  engine::Ref<engine::Transform> chestGrid;
  std::vector<engine::Ref<Chest>> chests;

  void Fill(int count, ChestRoomView& view);
  bool AnyAvailable() const;
  void Clean();
};

}  // namespace cubedig
