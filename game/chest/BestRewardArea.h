#pragma once
// The best reward of a visit, shown above the grid before any chest opens.

#include "engine/core/Engine.h"
#include "game/chest/RewardInfo.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace cubedig {

class BestRewardArea : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Label> amount;  // optional
  void Show(const RewardInfo& reward);
};

}  // namespace cubedig
