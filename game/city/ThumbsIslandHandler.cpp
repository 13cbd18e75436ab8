/*
 * Hides itself at the start, then follows the manager's selection event: a selected building
 * appears as a copy of its model, and an empty selection hides the island and its camera. One copy
 * is kept between selections and is replaced when the next model has another name.
 */
#include "game/city/ThumbsIslandHandler.h"

#include <functional>

#include "engine/core/Listen.h"
#include "game/city/CityBuildingElementHandler.h"
#include "game/city/CityBuildingManager.h"
#include "game/city/CityBuildingVisualHandler.h"
#include "game/city/CityModels.h"

namespace cubedig {
namespace {

void SetLayerDeep(engine::GameObject& go, int layer) {
  go.SetLayer(layer);
  for (engine::Transform* child : go.transform().children()) SetLayerDeep(child->gameObject(), layer);
}

}  // namespace

void ThumbsIslandHandler::Awake() {
  if (CameraDock) CameraDock->SetActive(false);
  gameObject().SetActive(false);
  // The event has to reach this object while it is inactive, since a selection is what activates
  // it again.
  if (CityBuildingManager* m = CityBuildingManager::Instance())
    engine::Listen(m->OnElementSelected, *this, [this](CityBuildingElementHandler* h) { OnElementSelected(h); });
}

void ThumbsIslandHandler::OnElementSelected(CityBuildingElementHandler* handler) {
  if (!handler || !handler->Data) {
    gameObject().SetActive(false);
    if (CameraDock) CameraDock->SetActive(false);
    return;
  }
  const engine::Prefab* model = CityModels::Find(handler->Data->Model);
  if (!model) return;
  // The copy is recognised by its object's name, so renaming it would force a rebuild at each
  // selection.
  if (CurrentBuilding && CurrentBuilding->gameObject().name() != model->name) {
    engine().Destroy(CurrentBuilding->gameObject());
    // Clearing the reference at once lets the next block build the new copy.
    CurrentBuilding = nullptr;
  }
  if (!CurrentBuilding && BuildingParent) {
    engine::GameObject& copy = engine().Instantiate(*model, BuildingParent.Get());
    SetLayerDeep(copy, previewLayer);
    CurrentBuilding = copy.GetComponent<CityBuildingVisualHandler>();
  }
  if (!CurrentBuilding) return;
  const bool unlocked = handler->Data->Unlocked();
  // A locked building shows level 0 on either island. An unlocked one at level 2 shows 2, or 3 on
  // the upgraded island.
  const int level = unlocked ? handler->Data->Level() + (IsUpgradedIsland ? 1 : 0) : 0;
  CurrentBuilding->SetLevel(level);
  CurrentBuilding->gameObject().SetActive(true);
  if (CameraDock) CameraDock->SetActive(true);
  gameObject().SetActive(true);
}

}  // namespace cubedig
