/*
 * Sets the digging odds of the Head on the same object and the animation speed of the first child
 * with an Animator. Apply writes the roll at Start and again in every physics step, reading the
 * bonus flag afresh each time. The speed is set once, 0.1 s after Start.
 */
#include "game/duel/OpponentHead.h"

#include <algorithm>

#include "engine/render/Animator.h"
#include "game/excavator/Head.h"
#include "game/level/MapCreatorEditor.h"

namespace cubedig {

int OpponentHead::Roll(int amount, bool bonusLevel) {
  if (bonusLevel) return 10;
  // Amount 6 gives 25, a draw from 1 to 24; at 29 the roll is 2 and each draw hits.
  return 31 - std::clamp(amount, 0, kMaxAmount);
}

float OpponentHead::RotationSpeed(int amount) {
  // Rises by 0.1 per point from 0.9 and reaches the cap at amount 6.
  return std::min(static_cast<float>(std::clamp(amount, 0, kMaxAmount)) * 0.1f + 0.9f, 1.5f);
}

void OpponentHead::Start() {
  amount = std::clamp(amount, 0, kMaxAmount);
  _mapGenerator = engine().FindObjectOfType<MapCreatorEditor>();
  Apply();
  Invoke("RotationSpeed", [this] {
    rotationSpeed = RotationSpeed(amount);
    for (engine::Transform* child : transform().children())
      if (auto* anim = child->gameObject().GetComponent<engine::Animator>()) {
        anim->SetFloat("speed", rotationSpeed);
        break;
      }
  }, 0.1f);
}

// Every step: the shared head recomputes its roll from the level's
// difficulty whenever a run starts, and this rule must win.
void OpponentHead::FixedUpdate() { Apply(); }

void OpponentHead::Apply() {
  if (Head* head = GetComponent<Head>()) {
    const bool bonus = _mapGenerator && _mapGenerator->IsBonusLevel;
    head->_randomRoll = Roll(amount, bonus);
  }
}

}  // namespace cubedig
