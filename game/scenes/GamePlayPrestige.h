#pragma once
// The prestige pieces of the gameplay interface: the balance counter on the
// menu and the prestige panel (the offer, then the congratulations) over
// everything else.

#include "engine/core/Engine.h"

namespace cubedig {

class PrestigePanel;
class PrestigePointsCounter;

struct GamePlayPrestige {
  PrestigePanel* panel = nullptr;
  PrestigePointsCounter* counter = nullptr;
};

// `menu` receives the counter and `root` the panel; `powerUps` is what the
// panel hides while it is open (the upgrade widgets).
GamePlayPrestige BuildGamePlayPrestige(engine::Engine& e, engine::Transform& menu, engine::Transform& root,
                                       engine::GameObject* powerUps);

}  // namespace cubedig
