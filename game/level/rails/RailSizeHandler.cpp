/*
 * Applies the saved length stage to the effect, rail scale, joint limit and pieces in one pass.
 * UpdateSize runs when the arm holding this handler is announced, or from Start if no pass has
 * happened by then.
 */
#include "game/level/rails/RailSizeHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Listen.h"
#include "engine/physics/ConfigurableJoint.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/run/RunEvents.h"
#include "game/run/UpgradeType.h"

namespace cubedig {

int RailSizeHandler::lastSize = -1;

// Stage 3 gives 7.2; stage 0 still leaves 0.5 of play.
float RailSizeHandler::TravelFor(int stage) { return std::max(0.5f, 2.4f * static_cast<float>(stage)); }

void RailSizeHandler::Awake() {
  engine::Listen(RunEvents::Of(*this).armBuilt, *this, [this](engine::GameObject& arm) {
    if (&arm.transform() == &transform() || transform().IsChildOf(arm.transform())) UpdateSize();
  });
}

void RailSizeHandler::Start() {
  if (!fitted_) UpdateSize();
}

void RailSizeHandler::UpdateSize() {
  fitted_ = true;
  // A damaged save's negative stage would turn the rail inside out.
  const int a = std::max(0, PlatformPrefs::GetInt(UpgradeKey(UpgradeType::Long), 0));
  if (engine::GameObject* fx = FX.Get()) {
    fx->SetActive(false);
    // Must compare before lastSize is overwritten: going from 2 to 3 lights the effect, a rebuild
    // at 3 does not.
    if (a != lastSize && a > 0 && lastSize != -1) fx->SetActive(true);
    lastSize = a;
  }
  if (TransformToScale) {
    const engine::Vec3 s = transform().localScale();
    transform().SetLocalScale({static_cast<float>(a + 1), s.y, s.z});
  }
  if (engine::ConfigurableJoint* joint = JointToLimit.Get()) {
    engine::SoftJointLimit limit = joint->linearLimit();
    limit.limit = TravelFor(a);
    joint->SetLinearLimit(limit);
  }
  // Stage 3 shows pieces 0 to 2.
  for (size_t i = 0; i < ObjectPerLevel.size(); ++i)
    if (engine::GameObject* piece = ObjectPerLevel[i].Get()) piece->SetActive(static_cast<int>(i) < a);
}

}  // namespace cubedig
