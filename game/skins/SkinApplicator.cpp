#include "game/skins/SkinApplicator.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/excavator/Head.h"
#include "game/excavator/MultipleSawsUpgrade.h"
#include "game/excavator/Oil.h"
#include "game/excavator/Upgrade.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/inventory/InventoryManager.h"
#include "game/run/RunEvents.h"
#include "game/run/RunModes.h"
#include "game/run/RunState.h"
#include "game/run/SaveKeys.h"
#include "game/skins/SaveKeys.h"

namespace cubedig {

namespace {

bool IsSkinItem(const Item* item) { return item && item->ItemType == ItemType::Skin; }

// A skin's head model cuts at this z in front of its origin; the extra
// saws' discs are 0.45 across the head's 0.75.
constexpr float kCuttingFace = 0.85f;
constexpr float kExtraSawScale = 0.6f;

// The extra saws cover the single head: a new model must not show
// through them either.
bool ExtraSawsShown(const engine::Transform* head) {
  if (!head) return false;
  const auto* saws = head->gameObject().GetComponent<MultipleSawsUpgrade>();
  if (!saws) return false;
  return (saws->_2x && saws->_2x->activeSelf()) || (saws->_3x && saws->_3x->activeSelf());
}

void Paint(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
           const std::shared_ptr<engine::Material>& material) {
  if (!material) return;
  for (const auto& r : renderers)
    if (r) r->sharedMaterial = material;
}

}  // namespace

void SkinApplicator::Start() {
  if (!applied_) ApplySkin();
}

const Item* SkinApplicator::ChooseItem() {
  InventoryManager* inventory = InventoryManager::Instance();
  if (!inventory) return nullptr;
  if (!IsOpponent) return inventory->CurrentlySelected(ItemType::Skin);
  RunModes& modes = RunModes::Of(*this);
  const Item* chosen = modes.OpponentSkin.empty() ? nullptr : inventory->GetItem(modes.OpponentSkin);
  // Rolled once, before the match: every rebuild of the opponent's arm
  // (each card it takes) keeps the skin it showed at the start.
  if (!IsSkinItem(chosen) && !modes.duelStarted) {
    chosen = inventory->GetRandomItemOfType(ItemType::Skin);
    // Every skin owned leaves nothing to roll among: the default one.
    if (!IsSkinItem(chosen)) chosen = inventory->GetDefault(ItemType::Skin);
    if (IsSkinItem(chosen)) modes.OpponentSkin = chosen->ID;
  }
  if (!IsSkinItem(chosen)) chosen = inventory->GetDefault(ItemType::Skin);
  return IsSkinItem(chosen) ? chosen : nullptr;
}

void SkinApplicator::Discard(engine::Ref<engine::GameObject>& model) {
  if (!model) return;
  // Out of the head at once: the head's spin and the extra saws look at
  // its children before the end of the frame removes this one.
  model->SetActive(false);
  model->transform().SetParent(nullptr, false);
  engine().Destroy(model.Get());
  model = nullptr;
}

void SkinApplicator::ApplySkin() {
  applied_ = true;
  // An arm on its way out is rebuilt elsewhere.
  if (gameObject().IsDestroyPending()) return;
  const Item* item = ChooseItem();
  // Choosing may store the default skin for the first time, which the
  // listener below would hear as a change: it listens from here on.
  InventoryManager* inventory = InventoryManager::Instance();
  if (inventory && !listening_) {
    listening_ = true;
    engine::Listen(inventory->OnSkinChanged, *this, [this] { ApplySkin(); });
  }
  if (!item) return;
  worn_ = item;

  // Only the player's skin is the player's bonus: the opponent's roll must
  // not change the player's head and tank.
  bool bonusChanged = false;
  if (!IsOpponent && Preloader::ShopConfig.SkinWithUniqueIncrement) {
    const std::pair<const char*, int> bonuses[3] = {
        {RunKeys::ScinSize, item->SizePercent}, {RunKeys::ScinOil, item->FuelPercent}, {RunKeys::ScinPower, item->PowerPercent}};
    for (const auto& [key, percent] : bonuses) {
      bonusChanged = bonusChanged || PlatformPrefs::GetInt(key, 0) != percent;
      PlatformPrefs::SetInt(key, percent);
    }
  }
  if (!IsOpponent)
    if (Oil* oil = RunState::Of(*this).currentOilUI.Get()) oil->UpdateValues();

  const bool hide = !IsOpponent && Preloader::Transition.IsEnabled &&
                    PlatformPrefs::GetInt(SkinKeys::PlayTransition, 0) == 1;
  if (item->HeadObject && item->HeadObject->build && HeadParent) {
    Discard(HeadObject);
    engine::GameObject& model = engine().Instantiate(*item->HeadObject, HeadParent.Get());
    model.transform().SetLocalPosition(engine::Vec3(0.0f));
    if (hide || ExtraSawsShown(HeadParent.Get())) model.SetActive(false);
    HeadObject = &model;
    // The new model spins as fast as the head's power says, not at its
    // authored pace.
    if (Head* head = HeadParent->gameObject().GetComponent<Head>()) head->UpdateRotationSpeed();
  }
  if (item->HeadObject && item->HeadObject->build) {
    for (auto& copy : HeadObjects) Discard(copy);
    HeadObjects.clear();
    for (const auto& parent : HeadParents) {
      if (!parent) continue;
      if (HeadCopyReplaces)
        for (engine::Transform* part : parent->children()) part->gameObject().SetActive(false);
      engine::GameObject& copy = engine().Instantiate(*item->HeadObject, parent.Get());
      copy.transform().SetLocalPosition(HeadCopyOffset);
      copy.transform().SetLocalScale(engine::Vec3(HeadCopyScale));
      if (HeadCopyReplaces)
        if (auto* spin = copy.GetComponent<engine::Animator>()) spin->SetEnabled(false);
      if (hide) copy.SetActive(false);
      HeadObjects.emplace_back(&copy);
    }
  }
  Paint(Cylinders, item->CylindarMaterial);
  Paint(OutsideJoints, item->JointOuter);
  Paint(InsideJoints, item->JointCenter);
  // The head's size and power follow the new bonus (its spin too, which
  // finds the model just put on).
  if (bonusChanged)
    if (Upgrade* upgrade = engine().FindObjectOfType<Upgrade>()) upgrade->UpdateSize(false);
}

void SkinApplicator::CollectArmParts(engine::GameObject& arm) {
  engine::Transform& root = arm.transform();
  if (root.childCount() >= 2) {
    engine::Transform* head = root.GetChild(1);
    HeadParent = head;
    for (engine::Transform* child : head->children())
      if (child->gameObject().name() == "Saw") HeadObject = &child->gameObject();
  }
  // The extra saws wear the skin too: a copy the size of their disc, its
  // cutting face where theirs is, turned by their own spin.
  HeadParents.clear();
  if (root.childCount() >= 2)
    if (auto* saws = root.GetChild(1)->gameObject().GetComponent<MultipleSawsUpgrade>()) {
      for (const auto& sawHead : saws->_heads)
        if (sawHead) HeadParents.emplace_back(sawHead.Get());
      HeadCopyScale = kExtraSawScale;
      HeadCopyOffset = engine::Vec3(0.0f, 0.0f, -kCuttingFace * kExtraSawScale);
      HeadCopyReplaces = true;
    }
  Cylinders.clear();
  OutsideJoints.clear();
  InsideJoints.clear();
  for (engine::MeshRenderer* r : arm.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const std::string& name = r->gameObject().name();
    if (name == "Beam") Cylinders.emplace_back(r);
    else if (name == "Pin" || name == "Pivot" || name == "Carriage") OutsideJoints.emplace_back(r);
    else if (name == "Ram" || name == "Knuckle") InsideJoints.emplace_back(r);
  }
}

SkinApplicator& ApplicatorOf(engine::Transform& head, bool opponent) {
  engine::Transform* armRoot = head.parent() ? head.parent() : &head;
  engine::GameObject& arm = armRoot->gameObject();
  if (auto* applicator = arm.GetComponent<SkinApplicator>()) return *applicator;
  auto& applicator = arm.AddComponent<SkinApplicator>();
  applicator.IsOpponent = opponent;
  applicator.CollectArmParts(arm);
  return applicator;
}

void DressArmsAsBuilt(engine::Scene& scene, const engine::Object& owner) {
  auto dress = [](engine::Transform* head, bool opponent) {
    if (!head) return;
    engine::Transform* armRoot = head->parent() ? head->parent() : head;
    const bool dressed = armRoot->gameObject().GetComponent<SkinApplicator>() != nullptr;
    SkinApplicator& applicator = ApplicatorOf(*head, opponent);
    if (!dressed) applicator.ApplySkin();
  };
  RunEvents& run = RunEvents::Of(scene);
  engine::Listen(run.headChanged, owner, [dress](engine::Transform* head) { dress(head, false); });
  engine::Listen(run.opponentHeadBuilt, owner, [dress](engine::Rigidbody* body) {
    if (body) dress(&body->transform(), true);
  });
  // A run ended with bonus levels on, or the drill boost gave the head
  // back: the player's arm is dressed again.
  engine::Scene* where = &scene;
  engine::Listen(run.skinReapplyRequested, owner, [where] {
    for (SkinApplicator* applicator : where->engine().FindObjectsOfType<SkinApplicator>())
      if (!applicator->IsOpponent) applicator->ApplySkin();
  });
}

}  // namespace cubedig
