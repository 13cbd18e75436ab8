/*
 * Waits as a spinning token until a touch event names its own object, then picks a slot, frees
 * that slot's effect and hides itself. GetBooster relies on the effects being children that were
 * built inactive.
 */
#include "game/boosters/Booster.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "game/boosters/BoostConditions.h"
#include "game/run/RunEvents.h"

namespace cubedig {

void Booster::Start() {
  if (!_boostConditions) _boostConditions = engine().FindObjectOfType<BoostConditions>();
  engine::Listen(RunEvents::Of(*this).boosterTouched, *this, [this](engine::GameObject& touched) {
    // The event is shared by the pickups, so each compares the touched object with its own.
    if (&touched == &gameObject()) GetBooster();
  });
}

void Booster::Update() {
  // A slow turn and bob, so the token reads as something to fetch.
  spin_ += time().DeltaTime();
  if (!transform().children().empty()) {
    engine::Transform* look = transform().children().front();
    look->SetLocalEulerAngles({0.0f, spin_ * 90.0f, 0.0f});
    look->SetLocalPosition({0.0f, 0.03f * std::sin(spin_ * 3.0f), 0.0f});
  }
}

void Booster::GetBooster() {
  if (_got) return;
  _got = true;
  if (auto* trigger = GetComponent<engine::Collider>()) trigger->SetEnabled(false);
  int slot = 0;
  if (BoostConditions* conditions = _boostConditions.Get()) slot = conditions->SuitableBooster();
  else slot = random().Range(0, static_cast<int>(_boosters.size()));
  slot = std::clamp(slot, 0, static_cast<int>(_boosters.size()) - 1);
  released_ = slot;
  if (engine::GameObject* effect = _boosters[static_cast<size_t>(slot)].Get()) {
    // Detached before the token is switched off; as its child, the effect would go inactive with
    // it.
    effect->transform().SetParent(nullptr, true);
    effect->SetActive(true);
  }
  gameObject().SetActive(false);
}

}  // namespace cubedig
