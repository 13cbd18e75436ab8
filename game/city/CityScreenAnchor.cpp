/*
 * Projects the target's world point through the main camera and moves this element's rect there,
 * again in each LateUpdate, so it follows both camera and target.
 */
#include "game/city/CityScreenAnchor.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace cubedig {

void CityScreenAnchor::LateUpdate() { Place(); }

void CityScreenAnchor::Place() {
  auto* rect = GetComponent<engine::RectTransform>();
  engine::Camera* cam = engine::Camera::main(engine());
  // With no rect, camera or target, the element keeps its last position.
  if (!rect || !cam || !target) return;
  engine::RectTransform* parent = rect->parentRect();
  if (!parent) return;
  const engine::Vec3 screen = cam->WorldToScreenPoint(target->position() + worldOffset);
  engine::Vec2 local;
  if (engine::RectUtility::ScreenPointToLocalPoint(*parent, {screen.x, screen.y}, local)) rect->SetAnchoredPosition(local);
}

}  // namespace cubedig
