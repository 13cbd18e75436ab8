/*
 * Shows a building's waiting amount and passes clicks on to the building's DoCollect. The building
 * pushes new amounts in through SetMoney; the badge computes none itself.
 */
#include "game/city/CityBuildingCollectTooltip.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/city/CityBuildingElementHandler.h"
#include "game/foundation/TextExtension.h"

namespace cubedig {

void CityBuildingCollectTooltip::Setup(std::shared_ptr<engine::Sprite> sprite) {
  if (Icon) Icon->SetSprite(std::move(sprite));
}

void CityBuildingCollectTooltip::SetMoney(int amount) {
  if (Text) Text->SetText(TextExtension::TextNumber(amount));
  gameObject().SetActive(amount > 0);
}

void CityBuildingCollectTooltip::OnClicked() {
  if (building) building->DoCollect();
}

engine::Vec2 CityBuildingCollectTooltip::ScreenPoint() const {
  const auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return {0, 0};
  const auto c = rect->GetWorldCorners();
  // Corners 0 and 2 lie opposite each other, so their midpoint is the centre: (100, 40) and (180,
  // 80) give (140, 60).
  return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

}  // namespace cubedig
