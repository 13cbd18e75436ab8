#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/foundation/SingletonMB.h"

namespace cubedig {

class LoadingScreen : public SingletonMB<LoadingScreen> {
 public:
  engine::Ref<engine::GameObject> panel;

  // Off and on again, so that the panel's animations restart.
  void Show();
  void Hide();
};

}  // namespace cubedig
