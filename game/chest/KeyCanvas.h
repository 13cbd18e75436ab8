#pragma once
// The small key bar of a level: one slot per key needed, lit for the keys
// held. It appears for three seconds after each pickup (a later pickup
// starts the three seconds again) and is hidden otherwise.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

namespace cubedig {

class KeyCanvas : public engine::Component {
 public:
  static constexpr float kShowSeconds = 3.0f;

  std::vector<engine::Ref<engine::GameObject>> disabledKeys;
  std::vector<engine::Ref<engine::GameObject>> enableKeys;
  engine::Ref<engine::GameObject> root;

  void Awake() override;
  void Start() override;

  void OnKeyCollected();
  void Refresh();

 private:
  engine::Routine ShowFor();
  engine::RoutineHandle showing_;
};

}  // namespace cubedig
