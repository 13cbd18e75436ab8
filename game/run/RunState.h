#pragma once
// The run's shared state: the flags that keep screens from re-entering
// (`windowActive`, `canMove`), the mode of this scene's run, and the parts
// the game manager holds that every other part asks for (the players, the
// camera, the arm driver, the current fuel gauge). The game manager owns
// the meaning of these fields; living in a scene service lets the wall, the
// arm and the shop read them without depending on the game manager. One per
// scene, gone with it.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/run/SaveKeys.h"

namespace cubedig {

class Cam;
class Control;
class GameplayAudio;
class GameplayHaptic;
class MoveDirection;
class Oil;
class UIAudio;

struct RunState final : engine::SceneService {
  explicit RunState(engine::Scene&) {}
  static RunState& Of(const engine::Component& c) { return c.scene().Service<RunState>(); }
  static RunState& Of(engine::Scene& s) { return s.Service<RunState>(); }

  // The scene's game manager, set as it wakes; empty in scenes without a
  // run (the title menu), where the flags below keep their defaults.
  engine::Ref<engine::Component> manager;

  bool windowActive = false;  // a panel owns the input
  bool canMove = false;       // the arm answers the stick
  bool IsDuelMode = false;    // this scene plays a duel
  bool EcoMode = false;       // renewable energy: no fuel drain
  float EcoTimer = 30.0f;
  bool BoostLevel = false;    // the menu's boosted start was taken
  int moneySpent = 0;         // spent in the shop since the level began ("MoneySpent")

  engine::Ref<cubedig::Cam> Cam;
  engine::Ref<cubedig::Control> Control;
  engine::Ref<Oil> currentOilUI;
  engine::Ref<MoveDirection> joystick;
  engine::Ref<engine::GameObject> PlayButton;
  engine::Ref<cubedig::GameplayAudio> GameplayAudio;
  engine::Ref<cubedig::UIAudio> UIAudio;
  engine::Ref<cubedig::GameplayHaptic> GameplayHaptic;

  // The scene's shop publishes its number of tank stages (`Shop.MaxOilLevel`)
  // and of size stages once it has its tables; -1 and 0 until then.
  int shopOilStages = -1;
  int shopSizeStages = 0;

  // Where the level's side puts the arm's base (the level orientation
  // writes it, the arm builds there); empty until a level has chosen.
  struct ArmMount {
    engine::Vec3 position{0.0f};
    engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  std::optional<ArmMount> armMount;

  void SetMoneySpent(int value) {
    moneySpent = value;
    PlatformPrefs::SetFloat(RunKeys::MoneySpent, static_cast<float>(value));
  }
};

}  // namespace cubedig
