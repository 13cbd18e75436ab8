#pragma once
// The interface of a gameplay scene: the menu root with the shop row, the
// in-run display (progress bar and level, money, fuel gauge, joystick,
// pause), the out-of-fuel panel with the timing mini-game, the classic
// result panel, the finish screen, the end screen, the prestige panel with
// the prestige-point counter on the menu, and the pause menu.

#include "engine/core/Engine.h"
#include "game/economy/ShopLayout.h"

namespace engine {
class Animator;
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace cubedig {

class EndScreenView;
class FinishScreen;
class JoystickMoveDirection;
class LostFuelScreen;
class Money;
class NoGasMiniGame;
class Oil;
class PrestigePanel;
class PrestigePointsCounter;
class Progress;
class SettingsPanel;
class UIManager;

// The interface's layers, bottom to top. What a screen shows is drawn in its
// layer's place whatever line of the builder made it: the menu and the run's
// display under the counters, the counters under the result panels, the
// panels under the popups, and the pause menu over everything.
struct HudLayers {
  engine::Transform* screens = nullptr;  // the menu and the in-run display
  engine::Transform* counters = nullptr; // money, flying coins, multipliers
  engine::Transform* panels = nullptr;   // out of fuel, results, finish, end screen
  engine::Transform* popups = nullptr;   // offers over the panels (prestige, ...)
  engine::Transform* overlay = nullptr;  // the pause menu
};

struct GamePlayHud {
  engine::GameObject* canvas = nullptr;
  HudLayers layers;
  engine::GameObject* menu = nullptr;     // the game manager's _menu
  engine::GameObject* game = nullptr;     // _game
  engine::GameObject* outOf = nullptr;    // _outOf
  engine::GameObject* outOfOilRv = nullptr;
  engine::GameObject* boostButton = nullptr;  // the boosted start, shown only when offered
  // The selling multipliers under the money counter: the run's ("X1.3") and
  // the pickup's ("x1.5").
  engine::GameObject* multiplier = nullptr;
  engine::Label* multiplierText = nullptr;
  engine::GameObject* pickupMultiplier = nullptr;
  engine::Label* earned = nullptr;        // on _outOf
  engine::Image* image1 = nullptr;        // _1, _2, _3 of the in-run display
  engine::Image* image2 = nullptr;
  engine::Label* text3 = nullptr;
  engine::RectTransform* joy = nullptr;
  JoystickMoveDirection* joystick = nullptr;
  Progress* progress = nullptr;
  // The box of the bar and the level label: the lowest piece of the top HUD.
  engine::RectTransform* progressBox = nullptr;
  Money* money = nullptr;
  Oil* oil = nullptr;
  LostFuelScreen* lostFuel = nullptr;
  NoGasMiniGame* miniGame = nullptr;
  FinishScreen* finish = nullptr;
  EndScreenView* endScreen = nullptr;
  SettingsPanel* settings = nullptr;
  PrestigePanel* prestigePanel = nullptr;
  PrestigePointsCounter* prestigeCounter = nullptr;
  UIManager* uiManager = nullptr;
  ShopMenu shop;
};

GamePlayHud BuildGamePlayHud(engine::Engine& e, const ShopMenuContent& shopContent);

}  // namespace cubedig
