#pragma once
// A treadmill: pushes the loose cubes on it towards the selling zone. Its
// strength and its extra belt pieces grow with the treadmill machines.

#include <vector>

#include "engine/core/Engine.h"
#include "game/inventory/Item.h"

namespace engine {
class Collider;
}

namespace cubedig {

class TextureScroller;

class TreadmillController : public engine::Component {
 public:
  bool IsPlayer = true;
  float multiplier = 0.0f;
  bool right = false;
  engine::Ref<engine::GameObject> Visuals;
  std::vector<engine::Ref<engine::GameObject>> extraVisuals;
  engine::Ref<TextureScroller> scroll;
  std::vector<engine::Ref<TextureScroller>> extraScroll;
  ItemRef TreadmillItem;

  void Start() override;
  void OnDestroy() override;
  void OnTriggerStay(engine::Collider& other) override;

  void GameStarted();
  void DrillBoosterModeStart();
  void DrillBoosterModeFinish();

  // The force pushing a loose cube on this belt.
  engine::Vec3 PushForce() const;

 private:
  int Items() const;
  void ShowExtraPieces(bool log);
  bool InDuel() const;

  engine::Ref<engine::Component> inventory_;
};

}  // namespace cubedig
