#pragma once
// The small island beside the upgrade panel that shows the selected
// building by itself, at its level or, on the upgraded island, at the next
// one. Its camera sees only the preview layer.

#include "engine/core/Engine.h"

namespace cubedig {

class CityBuildingElementHandler;
class CityBuildingVisualHandler;

class ThumbsIslandHandler : public engine::Component {
 public:
  engine::Ref<engine::GameObject> CameraDock;
  engine::Ref<engine::Transform> BuildingParent;
  engine::Ref<CityBuildingVisualHandler> CurrentBuilding;
  bool IsUpgradedIsland = false;
  // The layer the copy is put on, so that only the preview camera draws it.
  int previewLayer = 0;

  void Awake() override;
  void OnElementSelected(CityBuildingElementHandler* handler);
};

}  // namespace cubedig
