#pragma once
// Gives a phone-shaped panel its fixed 720 x 1280 rectangle.

#include "engine/core/Component.h"

namespace cubedig {

class ScaleUI : public engine::Component {
 public:
  void Start() override;
};

}  // namespace cubedig
