#pragma once
// Hides the mouse cursor after a few seconds without movement or clicks and
// brings it back on the next one; counts real time, so it also hides while
// the game is paused.

#include "engine/core/Math.h"
#include "game/foundation/Singlet.h"

namespace cubedig {

class CursorController : public Singlet<CursorController> {
 public:
  float hideTime = 4.0f;
  float normalizedTime = 0.0f;
  engine::Vec2 lastPosition{0.0f, 0.0f};

  void Start() override;
  void Update() override;

 private:
  void Wake();
};

}  // namespace cubedig
