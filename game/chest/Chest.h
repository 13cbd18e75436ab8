#pragma once
// One chest of the room's grid. A click with a lit key opens it (the key is
// spent at the click); when its lid is up, the room gives it the next
// reward, which rises out of it. An opened chest ignores further clicks and
// a second "opened" event.

#include "engine/core/Engine.h"
#include "game/chest/RewardInfo.h"

namespace engine {
class Button;
}

namespace cubedig {

class ChestHidder;
class ChestRoomView;
class ChestVisual;

class Chest : public engine::Component {
 public:
  bool isOpen = false;
  engine::Ref<ChestVisual> chestVisual;
  engine::Prefab chestHidderBig;   // a single item: the big picture
  engine::Prefab chestHidderText;  // two or more: the picture and the amount
  engine::Ref<ChestHidder> _chestHidder;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::GameObject> focusFrame;  // the controller's choice
  engine::Ref<ChestRoomView> _chestRoomView;
  RewardInfo _content;

  // Ready to be picked: closed, idle after `startDelay`, the last reveal gone.
  void Setup(ChestRoomView& view, float startDelay);
  bool IsAvailable() const { return !isOpen; }
  void OnClick();
  // The lid is up (the open animation's event).
  void OnOpened();
  void Reveal(const RewardInfo& content);
  void StopIdle();
  void SetFocused(bool on);

 private:
  bool rewarded_ = false;
};

}  // namespace cubedig
