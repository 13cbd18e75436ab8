#pragma once
// A building standing in the city: it shows its model at its level (or the
// building site while locked), its badges (the unlock price or level of a
// locked building, the yield waiting on an unlocked one), and carries out
// what the player does to it: select, collect, unlock, level up.

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/city/CityBuildingElementData.h"

namespace cubedig {

class CityBuildingCollectTooltip;
class CityBuildingUnlockTooltip;
class CityBuildingVisualHandler;
class ElementsDataHolder;

class CityBuildingElementHandler : public engine::Component {
 public:
  engine::Ref<CityBuildingVisualHandler> Visual;
  engine::Ref<engine::GameObject> LockedDock;
  engine::Ref<engine::GameObject> SelectionVisual;
  engine::Ref<CityBuildingUnlockTooltip> UnlockToolTip;
  engine::Ref<CityBuildingCollectTooltip> CollectToolTip;
  int BuildId = 0;
  engine::Ref<cubedig::ElementsDataHolder> ElementsDataHolder;
  std::shared_ptr<CityBuildingElementData> Data;
  std::vector<engine::Ref<engine::GameObject>> LockedBricks;
  engine::Ref<engine::GameObject> UnlockFX;
  engine::Ref<engine::GameObject> X2FX;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Refresh();
  void Select();
  void DoCollect();
  void Unlock();
  void LevelUp();
  void OnRvx2(bool enable);
  void OnElementSelected(CityBuildingElementHandler* handler);
  // Debug: locked again, level 0, collected now.
  void DoReset();

  // The highest level its model has (its level objects less one).
  int MaxLevel() const;
  bool AtMaxLevel() const;
  // The amount on the collect badge (0 when hidden).
  int ShownAmount() const { return shownAmount_; }

 private:
  void ReplayUnlockFx();
  int shownAmount_ = -1;
};

}  // namespace cubedig
