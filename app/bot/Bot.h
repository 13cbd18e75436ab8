#pragma once
// The autoplay bot: looks at the game between two frames and answers the
// way a player would, through the virtual stick, the Action input and
// presses of buttons named in the scene. It never calls the game's logic:
// it reads state (what is on screen, where the head and the cubes are,
// prices and money) and acts through input only.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/bot/BotConfig.h"
#include "app/bot/MiniGamePlayer.h"
#include "app/bot/RunRecord.h"
#include "app/bot/Steering.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
class VirtualInput;
}  // namespace engine

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace cubedig {
class FinishScreen;
class GameManager;
class MapCreatorEditor;
class NoGasMiniGame;
class Sell;
class Shop;
class SkinContainer;
class SkinUnlockPopUp;
class UpgradesContainer;
}  // namespace cubedig

namespace cubedig::bot {

class Bot {
 public:
  Bot(engine::Engine& engine, const BotConfig& config);
  ~Bot();
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  // Once before every frame.
  void Think();

  // Runs completed (banked) since the last call, in order.
  std::vector<RunRecord> TakeRecords();
  // Closes the run in progress as "stopped" (the time limit).
  void StopRun();

  // The bot met a fault a player would be stuck at (a button it must press
  // to go on is missing, or one it can afford is dead): it stops, and this
  // says which button and what the situation was.
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

  int levelsFinished() const { return levels_; }
  // Duels played to their result and left (into the next duel or home).
  int duelsDone() const { return duels_; }
  int runsDone() const { return runs_; }
  int cityVisits() const { return cityVisits_; }
  bool inRun() const { return inRun_; }
  // Game time of the last sign of progress (a run started or ended, a
  // purchase, a scene, a cube knocked loose).
  double lastProgress() const { return lastProgress_; }
  // What the bot is waiting for, for a stall message.
  std::string Status() const;

 private:
  void OnMainMenu(double now);
  void OnGamePlay(double now);
  // The drawing screen: paints a picture with the mouse, then "Ready".
  void OnDrawing(double now);
  // A visit to the city between levels: welcome, collect, unlock what the
  // gems pay for, boost, and back to the game (BotCity.cpp).
  void OnCity(double now);
  // The duel scene: opening card, cards at each offer, digging, the result
  // screen, the leaderboard and the wheel (BotDuel.cpp).
  void OnDuel(GameManager& gm, double now);
  bool WantDuel() const;
  bool PickCard(const char* why, double now);
  void LeaveDuel(double now);
  // The run's menu is up: no run, no window, no result screen.
  bool MenuUp(GameManager& gm) const;
  bool MenuReady(GameManager& gm);
  bool Shop(GameManager& gm, double now);
  bool Machines(GameManager& gm, double now);
  // Gives the level up for prestige points when it has stalled.
  bool Prestige(GameManager& gm, double now);
  // Skins (BotSkins.cpp): the unlock popup closed, a better skin put on.
  bool SkinPopUp(double now);
  bool Skins(GameManager& gm, double now);
  // Which upgrade the bot wants next, or -1; `cost` is its price.
  int WantedUpgrade(GameManager& gm, cubedig::Shop& shop, int& cost);
  // The share of the picture's cubes the arm in place reaches.
  double ArmCoverage(GameManager& gm);
  static float ArmLength(engine::GameObject& arm);
  // How far a rail arm's root can roll along its rail (0: a fixed root).
  static float RailTravel(engine::GameObject& arm);
  void TraceLeftovers();
  void Steer(GameManager& gm, double now);
  void BeginRun(GameManager& gm, double now);
  void Sample(GameManager& gm, double now);
  void EndRun(const char* how, double now);
  void Finalize();
  bool PressNamed(const char* name, double now);
  // The chest room is up: open chests with the lit keys, take more keys
  // while chests are left, and leave when the room offers it. True while
  // the room is shown.
  bool ChestRoom(double now);
  bool PressButton(engine::Button* b, const std::string& name, double now);
  engine::VirtualInput* Pad() const;
  // The scene's pieces the bot looks at, found once per scene load: a
  // search of the whole scene every frame would cost more than the game.
  void Survey();
  engine::Button* Pressable(const std::string& name);
  // A person cannot click while the interface ignores the pointer (the
  // shop's tabs switch it off while they slide).
  bool InterfaceListens() const;
  // Strictness: `ok` false since `since` for longer than `patience` game
  // seconds fails the bot with `what` (a clear line naming the button and
  // the situation). `ok` true clears the clock.
  bool Await(double& since, bool ok, double now, double patience, const std::string& what);
  void Fail(const std::string& what);
  void Trace(const std::string& line) const;

  engine::Engine& engine_;
  BotConfig config_;
  Steering steering_;
  MiniGamePlayer mini_;
  engine::EventToken sceneToken_ = 0;
  int sceneLoads_ = 0;
  std::string phase_ = "booting";
  bool surveyed_ = false;
  engine::Ref<FinishScreen> finish_;
  engine::Ref<NoGasMiniGame> miniGame_;
  engine::Ref<MapCreatorEditor> generator_;
  engine::Ref<Sell> sell_;
  engine::Ref<UpgradesContainer> machineList_;
  engine::Ref<engine::GameObject> bonusOffer_;
  engine::Ref<SkinContainer> skinList_;
  engine::Ref<SkinUnlockPopUp> skinPopUp_;
  std::map<std::string, std::vector<engine::Ref<engine::Button>>> buttons_;

  // The run in progress, or the one waiting to be banked.
  bool inRun_ = false;
  bool pending_ = false;
  int pendingSceneLoads_ = 0;
  RunRecord current_;
  int startCount_ = 0;
  int runSceneLoads_ = 0;
  bool couldMove_ = false;

  // The drawing screen: the stroke's screen points still to send, and
  // whether "Ready" was pressed.
  std::vector<engine::Vec2> drawingStroke_;
  bool drawingPlanned_ = false;
  bool drawingReady_ = false;
  double drawingWaitSince_ = -1.0;

  std::vector<std::string> bought_;
  std::vector<std::string> machinesBought_;
  int prestigeSpent_ = 0;
  int purchaseType_ = -1;
  int purchaseStage_ = 0;
  int purchaseCost_ = 0;
  int purchaseMoney_ = 0;
  std::string machine_;
  int machineCount_ = 0;
  int machinePrice_ = 0;
  int machinePoints_ = 0;
  bool machineListOpened_ = false;
  enum class PrestigeStep { None, Opened, Taken };
  PrestigeStep prestigeStep_ = PrestigeStep::None;
  int prestigeOffer_ = 0;
  int prestigePointsBefore_ = 0;
  int prestigeTaken_ = 0;
  double prestigeWaitSince_ = -1.0;
  // Runs banked on this level without finishing it.
  int runsOnLevel_ = 0;
  std::string skin_;
  int skinPrice_ = 0;
  int skinPaid_ = 0;
  int skinPoints_ = 0;
  bool skinListOpened_ = false;
  double skinWaitSince_ = -1.0;
  double skinPopUpWaitSince_ = -1.0;
  double nextPress_ = 0.0;
  double nextTrace_ = 0.0;
  // Since when a button the bot needs has been missing (-1: it is there).
  double titleWaitSince_ = -1.0;
  double playWaitSince_ = -1.0;
  double bonusWaitSince_ = -1.0;
  double finishWaitSince_ = -1.0;
  double shopWaitSince_ = -1.0;
  double machineWaitSince_ = -1.0;
  double menuWaitSince_ = -1.0;
  double chestWaitSince_ = -1.0;
  double chestIdleSince_ = -1.0;
  int chestRefills_ = 0;
  int chestRooms_ = 0;
  bool inChestRoom_ = false;
  bool titlePressed_ = false;
  double cityEnteredAt_ = -1.0;
  double cityBackSince_ = -1.0;
  int cityVisits_ = 0;
  int cityLevel_ = -1;
  std::vector<std::string> cityTried_;
  int playPresses_ = 0;
  // The share of the picture the arm reaches, as measured for the arm the
  // shop last built.
  int reachStage_ = -1;
  double reachCoverage_ = 0.0;
  // The last two runs on a level stopped at the same count: the arm first.
  bool armBlocked_ = false;
  int lastRunLevel_ = 0;
  int lastRunCubes_ = 0;
  std::string failure_;

  int runs_ = 0;
  int levels_ = 0;
  int duels_ = 0;
  // The duel in progress: cards picked, when it began, whether its result
  // was counted, and the strictness clocks of its screens.
  int duelCards_ = 0;
  double duelSince_ = -1.0;
  bool duelCounted_ = false;
  bool duelLeaving_ = false;
  double duelCardWaitSince_ = -1.0;
  double duelBoardWaitSince_ = -1.0;
  double duelWheelWaitSince_ = -1.0;
  double duelEntryWaitSince_ = -1.0;
  double lastProgress_ = 0.0;
  std::vector<RunRecord> records_;
};

}  // namespace cubedig::bot
