#pragma once
// Dresses one arm in a skin: the head model under the head, copies of it
// under the extra head holders, and the skin's paint on the arm's beams and
// joints. The player's arm wears the equipped skin and follows every change
// of it; with ShopConfig.SkinWithUniqueIncrement it also stores the skin's
// bonus percentages ("ScinSize", "ScinOil", "ScinPower") for the head and
// the tank. The duel opponent's arm wears a skin picked at random before
// the match and keeps it to the end; it never touches the player's keys.

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace cubedig {

struct Item;

class SkinApplicator : public engine::Component {
 public:
  bool IsOpponent = false;
  engine::Ref<engine::Transform> HeadParent;
  // The head model shown now (at first the arm's own saw).
  engine::Ref<engine::GameObject> HeadObject;
  std::vector<engine::Ref<engine::Transform>> HeadParents;
  std::vector<engine::Ref<engine::GameObject>> HeadObjects;
  // How a copy sits in its holder: scaled, moved, and whether it replaces
  // the holder's own parts and spin (the extra saws, which spin already).
  float HeadCopyScale = 1.0f;
  engine::Vec3 HeadCopyOffset{0.0f};
  bool HeadCopyReplaces = false;
  std::vector<engine::Ref<engine::MeshRenderer>> Cylinders;
  std::vector<engine::Ref<engine::MeshRenderer>> OutsideJoints;
  std::vector<engine::Ref<engine::MeshRenderer>> InsideJoints;

  void Start() override;

  void ApplySkin();
  // The item this arm wears now (null when the catalogue has no skin).
  const Item* Worn() const { return worn_; }

  // Finds the parts of one of the game's arms (ArmTemplates: the head as
  // child 1 with its "Saw", segments with "Beam", "Pin" and "Ram",
  // the head's "Knuckle", the base's "Pivot", the extra saws' heads as the
  // holders of copies) and fills the fields.
  void CollectArmParts(engine::GameObject& arm);

 private:
  const Item* ChooseItem();
  void Discard(engine::Ref<engine::GameObject>& model);
  const Item* worn_ = nullptr;
  bool applied_ = false;
  bool listening_ = false;
};

// Puts an applicator on every arm of `scene` as it is built: the player's
// arm (RunEvents::headChanged) and the duel opponent's
// (RunEvents::opponentHeadBuilt). The arm is dressed at once, so no frame
// shows it undressed. RunEvents::skinReapplyRequested dresses the player's
// arm again.
void DressArmsAsBuilt(engine::Scene& scene, const engine::Object& owner);

// The applicator of the arm `head` belongs to, added when missing.
SkinApplicator& ApplicatorOf(engine::Transform& head, bool opponent);

}  // namespace cubedig
