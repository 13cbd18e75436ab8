#pragma once
// What the parts of a run announce. The plain game's lower parts (the wall,
// the arm, the gauges, the shop) raise these and never call the game
// manager; the game manager and the feature modes listen and decide. One
// per scene, gone with it: a listener from a scene that was unloaded can
// never be called.
//
//   RunEvents::Of(*this).levelCompleted.Invoke();                     // Progress
//   engine::Listen(RunEvents::Of(*this).levelCompleted, *this,
//                  [this] { FinishLevel(); });                        // GameManager
//
// Objects that survive scene loads re-bind in their scene-loaded handler
// (engine().activeScene()), since the service of the scene they first saw
// is destroyed with it.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Listen.h"
#include "engine/core/Scene.h"
#include "game/run/HapticType.h"
#include "game/run/LevelPosType.h"
#include "game/run/SkinMissionType.h"
#include "game/run/UISoundType.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace cubedig {

class MoveDirection;

struct RunEvents final : engine::SceneService {
  explicit RunEvents(engine::Scene&) {}
  static RunEvents& Of(const engine::Component& c) { return c.scene().Service<RunEvents>(); }
  static RunEvents& Of(engine::Scene& s) { return s.Service<RunEvents>(); }

  // ---- raised by the game manager
  engine::Event<> OnGameStart;
  engine::Event<> OnGameEnd;

  // ---- requests the game manager answers
  engine::Event<> levelCompleted;        // the progress bar is full
  engine::Event<> tankEmpty;             // out of fuel, with the refill offer
  engine::Event<> miniGameWon;           // the timing game won fuel back
  engine::Event<> miniGameLost;          // the timing game was lost or given up: bank the run
  engine::Event<int> prestigeTaken;      // the prestige panel's confirm, with the points
  engine::Event<LevelPosType> levelSideChosen;
  engine::Event<> armMounted;            // the side is laid out: the arm rebuilds at RunState::armMount
  // A control scheme was picked: the joystick, and whether tap steering replaces it.
  engine::Event<MoveDirection*, bool> controlsChosen;

  // ---- feedback, played by the players the game manager holds
  engine::Event<HapticType> hapticRequested;
  engine::Event<UISoundType> uiSoundRequested;

  // ---- announcements feature modes may listen to; nobody listening means
  // the feature is not in this scene
  engine::Event<> levelFinishedInDuel;   // the duel manager ends the match
  engine::Event<> transitionRequested;   // the journey between levels starts
  engine::Event<> skinReapplyRequested;  // a run ended with bonus levels on: dress the arm again
  engine::Event<const std::vector<engine::Transform*>&> wallReady;  // intact cubes, after a build or reset
  engine::Event<engine::GameObject&> boosterTouched;                // a field pickup under the head
  engine::Event<engine::Transform*> headChanged;                    // the arm was rebuilt with this head
  engine::Event<engine::GameObject&> armBuilt;                      // the arm builder made this arm (before its Start)
  engine::Event<engine::Rigidbody*> opponentHeadBuilt;
  engine::Event<engine::GameObject&> extraSawsShown;                // the arm shows two or three saws
  engine::Event<float> powerPickup;                                 // seconds of the power timer
  engine::Event<bool, float> moneyEarned;                           // side (true: player), amount
  engine::Event<engine::Vec3, bool> cubeKnocked;                    // where a head broke a cube, side (true: player)
  engine::Event<SkinMissionType, int> missionProgress;
  engine::Event<const std::string&> achievementReached;
  // A rewarded video by name, and what it grants when watched.
  engine::Event<const char*, std::function<void()>> rewardedVideoRequested;
};

}  // namespace cubedig
