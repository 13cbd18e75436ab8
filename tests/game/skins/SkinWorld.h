/*
 * Supplies the data and the scene that skin tests build on. The items are made together with the
 * fixture; the missions are filled in by a test before it loads. Open loads a scene and has Build
 * put the components together, after which the pointers lead to them. A fixture that needs more on
 * screen calls Load itself, runs Build first and then adds its own objects.
 */
#pragma once
// A small gameplay menu for the skins: an inventory with three skins (the
// default one and two for sale) and a machine, the game manager with the
// unlock popup in its slot, the mission controller with a table of
// missions, and player 0's input.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/economy/OnboardingManager.h"
#include "game/flow/GameManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/skins/SkinMissionController.h"
#include "game/skins/SkinUnlockPopUp.h"
#include "tests/game/flow/MenuFixture.h"

namespace cubedig::testing {

// The id doubles as the name, so a test can compare shown text with it.
inline ItemRef MakeSkin(const std::string& id, int price, int order, bool byDefault = false) {
  auto item = std::make_shared<Item>();
  item->ID = id;
  item->Name = id;
  item->ItemType = ItemType::Skin;
  item->PrestigePrice = price;
  item->Order = order;
  item->UnlockedByDefault = byDefault;
  return item;
}

inline SkinMissionRef MakeMission(const std::string& id, SkinMissionType type, int goal, ItemRef skin) {
  auto m = std::make_shared<SkinMission>();
  m->ID = id;
  m->MissionType = type;
  m->Goal = goal;
  m->LinkedSkin = std::move(skin);
  return m;
}

class SkinWorld : public MenuFixture {
 protected:
  ItemRef classic = MakeSkin("Default", 0, 0, true);
  ItemRef twin = MakeSkin("TWIN", 100, 1);
  ItemRef ice = MakeSkin("ICE", 50, 2);
  // The one item that is not a skin, so that code working on skins has something to leave out.
  ItemRef tank = [] {
    auto m = std::make_shared<Item>();
    m->ID = "TANK";
    m->ItemType = ItemType::Upgrade;
    return m;
  }();
  std::vector<SkinMissionRef> missions;

  // Null until Build has run, and set anew by each further load.
  InventoryManager* inventory = nullptr;
  GameManager* gm = nullptr;
  SkinUnlockPopUp* popUp = nullptr;
  SkinMissionController* controller = nullptr;
  engine::Label* popUpName = nullptr;

  // Builds and loads the scene "GamePlay" with `missions`.
  void Open(const std::string& name = "GamePlay") {
    Load(name, [this](engine::Engine& e) { Build(e); });
    Frames(2);
  }

  // Needs the canvas to be there already, as the popup is hung under it. References are filled in
  // right after each component is added, before a frame runs.
  void Build(engine::Engine& e) {
    auto& inv = e.CreateGameObject("Inventory").AddComponent<InventoryManager>();
    inv.AllItems = {classic, twin, ice, tank};
    inventory = &inv;
    engine::GameObject& managerGo = e.CreateGameObject("Manager");
    gm = &managerGo.AddComponent<GameManager>();
    managerGo.AddComponent<OnboardingManager>();
    engine::GameObject& popGo = e.CreateGameObject("SkinUnlockPopUp", &canvas->transform());
    popUpName = &e.CreateGameObject("SkinName", &popGo.transform()).AddComponent<engine::Label>();
    ButtonWithIcon& select = MakeEntry("Select");
    select.transform().SetParent(&popGo.transform(), false);
    auto& pop = popGo.AddComponent<SkinUnlockPopUp>();
    pop.icon = &e.CreateGameObject("Icon", &popGo.transform()).AddComponent<engine::Image>();
    pop.nameTxt = popUpName;
    pop.closeBtn = select.btn;
    // Switched off only after it is wired, so it starts hidden but complete.
    popGo.SetActive(false);
    popUp = &pop;
    gm->skinUnlockPopUp = &pop;
    controller = &managerGo.AddComponent<SkinMissionController>();
    // Handed over at this point, so missions must be filled before the scene is loaded.
    controller->AllMissions = missions;
  }

  // Follows the selected skin without a check, so the scene must be built and a skin selected.
  std::string Equipped() { return inventory->CurrentlySelected(ItemType::Skin)->ID; }
};

}  // namespace cubedig::testing
