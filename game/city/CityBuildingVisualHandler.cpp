/*
 * Shows one child of the animated root per building level and runs a single tween on that root's
 * scale. SetLevel switches models at once, Upgrade steps to the next one and pops it in, and a
 * finished pop passes into the endless pulse if the boost is on. Pop and pulse write the same
 * scale, so each kills the running tween before it starts.
 */
#include "game/city/CityBuildingVisualHandler.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "game/city/CityBuildingManager.h"

namespace cubedig {

void CityBuildingVisualHandler::FillFromAnim() {
  // Cleared first so that a second call rebuilds the list. The order of the children is the level
  // index.
  Levels.clear();
  if (!Anim) return;
  for (engine::Transform* child : Anim->children()) Levels.emplace_back(&child->gameObject());
}

void CityBuildingVisualHandler::Awake() {
  if (Levels.empty()) FillFromAnim();
}

void CityBuildingVisualHandler::OnDestroy() { _currentTween.Kill(); }

void CityBuildingVisualHandler::Reset() {
  for (engine::Transform* child : transform().children())
    if (child->gameObject().name() == "Anim") {
      Anim = child;
      break;
    }
  FillFromAnim();
}

void CityBuildingVisualHandler::ResetLevel0() { SetLevel(0); }

void CityBuildingVisualHandler::SetLevel(int level) {
  // A copy made under an inactive parent has not been created yet.
  if (Levels.empty()) FillFromAnim();
  if (Levels.empty()) return;
  const int count = static_cast<int>(Levels.size());
  // With four models, level 7 shows index 3 and level -2 shows index 0.
  const int shown = std::clamp(level, 0, count - 1);
  for (int i = 0; i < count; ++i)
    if (Levels[i]) Levels[i]->SetActive(i == shown);
}

int CityBuildingVisualHandler::ShownLevel() const {
  for (size_t i = 0; i < Levels.size(); ++i)
    if (Levels[i] && Levels[i]->activeSelf()) return static_cast<int>(i);
  return -1;
}

void CityBuildingVisualHandler::Upgrade() {
  for (size_t i = 0; i + 1 < Levels.size(); ++i)
    if (Levels[i] && Levels[i]->activeSelf()) {
      Levels[i]->SetActive(false);
      if (Levels[i + 1]) Levels[i + 1]->SetActive(true);
      // Without the break the next round would find the model just switched on and walk on to the
      // last one.
      break;
    }
  DoUpgradeAnim();
}

void CityBuildingVisualHandler::DoUpgradeAnim() {
  _currentTween.Kill();
  if (!Anim) return;
  Anim->SetLocalScale(engine::Vec3(0.0f));
  engine::Ref<CityBuildingVisualHandler> self(this);
  _currentTween = engine::Tweens::Scale(*Anim, 1.0f, kPopSeconds)
                      .SetEase(engine::Ease::OutBack)
                      .OnComplete([self] {
                        if (!self) return;
                        if (CityBuildingManager* m = CityBuildingManager::Instance())
                          if (m->IsX2Enable()) self->OnRvx2(true);
                      });
}

void CityBuildingVisualHandler::OnRvx2(bool) {
  _currentTween.Kill();
  if (!Anim) return;
  // A pop cut short leaves the root at some smaller scale; the pulse has to swing between 1.0 and
  // 1.1.
  Anim->SetLocalScale(engine::Vec3(1.0f));
  _currentTween = engine::Tweens::Scale(*Anim, kPulseScale, kPulseSeconds)
                      .SetEase(engine::Ease::OutQuad)
                      .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace cubedig
