/*
 * Switches between the two-saw and three-saw objects according to how many saws items the
 * inventory holds, and passes collider size and animation speed on to the saw heads. Start
 * refreshes once and then listens for purchases, so a newly bought saw appears without a reload.
 * Refresh, SetRadius and SawsCount read the inventory and run modes afresh on each call; no count
 * is cached here.
 */
#include "game/excavator/MultipleSawsUpgrade.h"

#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "game/excavator/Head.h"
#include "game/inventory/InventoryManager.h"
#include "game/level/MapCreatorEditor.h"
#include "game/run/RunEvents.h"
#include "game/run/RunModes.h"

namespace cubedig {

// Without an inventory, or when it does not know the item, the count is 0, which Refresh treats as
// no extra saws.
int MultipleSawsUpgrade::SawsCount() const {
  InventoryManager* inventory = InventoryManager::Instance();
  const Item* item = inventory ? inventory->GetItem(SawsItem) : nullptr;
  return item ? inventory->GetInventoryCount(*item) : 0;
}

void MultipleSawsUpgrade::Start() {
  Refresh();
  if (InventoryManager* inventory = InventoryManager::Instance())
    engine::Listen(inventory->OnItemPurchased, *this, [this] { Refresh(); });
}

void MultipleSawsUpgrade::Refresh() {
  const int count = SawsCount();
  auto* generator = engine().FindObjectOfType<MapCreatorEditor>();
  const RunModes& modes = RunModes::Of(*this);
  const bool bonus = modes.bonusLevelActive || (generator && generator->IsBonusLevel);
  // Bonus levels and duels are played without extra saws, whatever the player owns.
  if (bonus || count == 0 || modes.duel) {
    if (_2x) _2x->SetActive(false);
    if (_3x) _3x->SetActive(false);
  } else {
    // The skin's single head would show through the extra saws.
    engine::Transform& arm = transform().parent() ? *transform().parent() : transform();
    RunEvents::Of(*this).extraSawsShown.Invoke(arm.gameObject());
    if (count == 1) {
      if (_2x) _2x->SetActive(true);
      if (_3x) _3x->SetActive(false);
    } else if (count == 2) {
      if (_3x) _3x->SetActive(true);
      if (_2x) _2x->SetActive(false);
    }
  }
  // Runs in every case, since hiding the saws must update the head's rotation speed just as
  // showing them does.
  if (auto* head = GetComponent<Head>()) head->UpdateRotationSpeed();
}

void MultipleSawsUpgrade::SetRadius(float radius) {
  // Inactive children are included, so the saw object that is hidden now has the right radius when
  // it is shown later.
  for (const auto& h : _heads)
    if (h)
      for (auto* c : h->gameObject().GetComponentsInChildren<engine::CapsuleCollider>(true)) c->SetRadius(radius);
  const int count = SawsCount();
  if ((count == 1 || count == 2) && !RunModes::Of(*this).duel) {
    if (_mainCollider) {
      // The centre moves back as the radius grows, which keeps the front of the round at z = 1: a
      // radius of 0.3 puts the centre at 0.7. The sphere collider on the same object is then
      // switched off.
      _mainCollider->SetCenter({0.0f, 0.0f, 1.0f - radius});
      if (auto* sphere = _mainCollider->gameObject().GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
    }
  }
}

void MultipleSawsUpgrade::SpeedUpSaws(float speed) {
  // The component may be destroyed during the 0.1 s delay, so the callback checks its reference
  // before touching the heads.
  engine::Ref<MultipleSawsUpgrade> self(this);
  Invoke("SpeedUpSaws", [self, speed] {
    if (!self) return;
    for (const auto& h : self->_heads)
      if (h)
        for (auto* anim : h->gameObject().GetComponentsInChildren<engine::Animator>())
          if (anim->HasParameter("speed")) anim->SetFloat("speed", speed);
  }, 0.1f);
}

}  // namespace cubedig
