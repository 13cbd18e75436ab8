#pragma once
// Starts the open-screen ad. The first one waits for the player's first
// tap, at least 1.5 s after the scheduler was made; after that every scene
// that carries this component shows one when it starts.

#include "engine/core/Engine.h"

namespace cubedig {

class ADManager;

class AddADManager : public engine::Component {
 public:
  static constexpr float kAwaitSeconds = 1.5f;

  engine::Ref<ADManager> aDManager;

  // Process-wide, never reset in a game (a test starts them afresh).
  static bool theFirstTime;
  static bool Await;
  static void ResetProcessFlags();

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace cubedig
