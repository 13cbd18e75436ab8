#pragma once
// What rises out of an opened chest: the reward's picture, big for a single
// item or with its amount written under it. Its "Open" animation starts a
// quarter of a second after it appears, once the lid is out of the way.

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "game/chest/RewardInfo.h"

namespace engine {
class Animator;
class Image;
class Label;
}  // namespace engine

namespace cubedig {

class ChestHidder : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Label> text;
  engine::Ref<engine::Image> image;
  std::string trigger = "Open";
  float delay = 0.25f;

  void Show(const RewardInfo& reward);

 private:
  engine::Routine Play();
};

}  // namespace cubedig
