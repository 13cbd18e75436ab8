#pragma once
// The object holding the four upgrade widgets; showing it refreshes them.

#include "engine/core/Engine.h"
#include "game/foundation/SingletonMB.h"

namespace cubedig {

class IncrementalContainer : public SingletonMB<IncrementalContainer> {
 public:
  void Start() override;

  void Show();
  void Hide();
};

}  // namespace cubedig
