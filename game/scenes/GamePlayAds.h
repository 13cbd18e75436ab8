#pragma once
// The ad layer's pieces of the scenes. With `AdLayer.IsEnabled` (the
// phone build's ad layer; off on desktop) a scene carries `AddADManager`
// (the open-screen ad) and, in the playing scenes, `Add30AD` (the periodic
// ad and the eye-protection reminder); the no-internet notice is made once
// for the process. The gameplay scene always answers rewarded-video
// requests (money and prestige-point videos grant at the press); with the
// ad layer on, the two counters also carry their video buttons.

#include "engine/core/Engine.h"

namespace cubedig {

class AddADManager;
class Add30AD;
class NoInternetPopup;
class RewardedVideos;
class Money;
class PrestigePointsCounter;

struct AdLayerParts {
  AddADManager* openScreen = nullptr;
  Add30AD* periodic = nullptr;
  NoInternetPopup* notice = nullptr;
};

// Nothing (all null) when the ad layer is off.
AdLayerParts BuildAdLayer(engine::Engine& e, bool periodic);

// The reminder and the notice, as the game's resources.
engine::Prefab EyeProtectionTemplate();
engine::Prefab NoInternetTemplate();

struct GamePlayAds {
  AdLayerParts layer;
  RewardedVideos* videos = nullptr;
};

GamePlayAds BuildGamePlayAds(engine::Engine& e, Money* money, PrestigePointsCounter* counter);

}  // namespace cubedig
