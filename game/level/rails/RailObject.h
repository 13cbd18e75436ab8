#pragma once
// Marks a scene object that belongs to rail digging: without the rail
// switch it removes itself when the scene starts.

#include "engine/core/Component.h"

namespace cubedig {

class RailObject : public engine::Component {
 public:
  void Start() override;
};

}  // namespace cubedig
