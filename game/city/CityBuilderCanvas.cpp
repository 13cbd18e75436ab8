/*
 * Copies the balances and the player's level from the city manager into the assigned labels each
 * frame, then hands a controller press to the welcome, the panel or the way out, in that order.
 * Leaving loads the scene that BackScene picks. While there is no manager, neither the counters
 * nor the buttons are served.
 */
#include "game/city/CityBuilderCanvas.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Label.h"
#include "game/city/CityBuildingFirstTimePopup.h"
#include "game/city/CityBuildingUpgradeUI.h"
#include "game/city/CityBuildingManager.h"
#include "game/city/CityText.h"
#include "game/foundation/ConfigAssetService.h"
#include "game/foundation/SceneNames.h"
#include "game/foundation/TextExtension.h"

namespace cubedig {

void CityBuilderCanvas::Update() {
  CityBuildingManager* m = CityBuildingManager::Instance();
  if (!m) return;
  if (CoinCount) CoinCount->SetText(TextExtension::NumberTextInt(m->Money(), true));
  if (GemCount) GemCount->SetText(TextExtension::TextNumber(m->Gems()));
  // The saved level counts from zero and the label from one: a saved 4 is shown as level 5.
  if (LevelCount) LevelCount->SetText(CityText::Level(m->CurrentLevel() + 1));
  const engine::InputSystem* input = engine().GetSystem<engine::InputSystem>();
  if (!input) return;
  const bool welcomeOpen = welcome && welcome->Root && welcome->Root->activeInHierarchy();
  if (welcomeOpen && (input->GetButtonDown(engine::InputAction::Back) || input->GetButtonDown(engine::InputAction::Action))) {
    // This branch uses up the press, so the Back that closes the welcome cannot also close the
    // panel or leave the city.
    welcome->Hide();
  } else if (input->GetButtonDown(engine::InputAction::Back)) {
    if (panel && panel->gameObject().activeSelf()) panel->OnCloseClicked();
    else OnBackClicked();
  }
}

const char* CityBuilderCanvas::BackScene() {
  // A desktop build has no publisher runtime; the registry the boot scene
  // leaves behind says just as well whether the game was started properly.
  return ConfigAssetService::IsInit() ? SceneNames::GamePlay : SceneNames::Preloader;
}

void CityBuilderCanvas::OnBackClicked() { engine().LoadScene(BackScene()); }

}  // namespace cubedig
