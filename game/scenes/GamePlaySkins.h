#pragma once
// The skins pieces of a gameplay scene: the skin list in the shop row (in
// the slot the shop keeps for it), the popup announcing a skin a mission
// unlocked, the mission controller on the manager's object, and the skin
// applicator put on each arm as it is built. Wires the interface groups'
// `skinShop` and the game manager's `skinUnlockPopUp` slot.

#include <vector>

#include "engine/core/Engine.h"
#include "game/economy/ShopLayout.h"
#include "game/skins/SkinMission.h"

namespace cubedig {

class GameManager;
class InventoryManager;
class SkinContainer;
class SkinMissionController;
class SkinUnlockPopUp;
class UIManager;
struct HudLayers;

struct GamePlaySkins {
  SkinContainer* list = nullptr;
  SkinUnlockPopUp* popUp = nullptr;
  SkinMissionController* missions = nullptr;
};

// The skin tab of the shop row (for ShopMenuContent::skinTab).
ShopButton& MakeSkinTab(engine::GameObject& tab);

GamePlaySkins BuildGamePlaySkins(engine::Scene& scene, const ShopMenu& shop, const HudLayers& layers, UIManager& ui,
                                 GameManager& gm, engine::GameObject& manager, InventoryManager& inventory,
                                 const std::vector<SkinMissionRef>& missions);

}  // namespace cubedig
