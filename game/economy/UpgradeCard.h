#pragma once
// What an upgrade card tells beside its price: the stage reached ("3/9")
// and what the next stage gives ("65 → 70"), and the answer to a purchase:
// the card punches, sparkles burst out of it and the money it took rises
// from it ("-60$"). The figures come from the shop after each check; the
// sparkles only where pixels are drawn.

#include <string>

#include "engine/core/Engine.h"
#include "game/run/UpgradeType.h"

namespace engine {
class CanvasGroup;
class Label;
}

namespace cubedig {

class ParticleBurst;
class Shop;

class UpgradeCard : public engine::Component {
 public:
  UpgradeType type = UpgradeType::Long;
  engine::Ref<Shop> shop;
  engine::Ref<engine::Label> stageText;
  engine::Ref<engine::Label> nextText;
  engine::Ref<engine::Label> spentText;
  // The badge the amount sits on (its object carries the group that fades
  // it); the label alone rises when there is none.
  engine::Ref<engine::CanvasGroup> spentBadge;
  engine::Ref<ParticleBurst> sparkles;

  void Start() override;
  void OnDestroy() override;

  // Reads the shop's last check.
  void Refresh();
  // The answer to a purchase of this card's upgrade that took `spent`.
  void ShowPurchase(int spent);

  // What an upgrade gives at a level: the arm's reach, the tank's fuel, the
  // head's power, the head's size in hundredths (with the equipped skin's
  // bonus where it applies).
  static int ValueAt(UpgradeType type, int level);
  static std::string StageText(int level, int levels);
  // "now → next", or the value alone at the last level.
  static std::string NextText(UpgradeType type, int level, int levels);
  static std::string SpentText(int spent) { return "-" + std::to_string(spent) + "$"; }

  // Where "-N$" (or its badge) starts, in the card's space.
  engine::Vec2 spentStart{0.0f, 0.0f};
  // The layout's unit: how far it rises scales with the card.
  float riseScale = 1.0f;
};

}  // namespace cubedig
