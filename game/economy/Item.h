#pragma once
// One skin or machine of the catalogue. Items are authored content shared
// read-only by the scene: components keep a shared pointer to the very
// item the inventory manager lists.

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/economy/ItemType.h"

namespace engine {
class Material;
class Mesh;
struct Sprite;
}  // namespace engine

namespace cubedig {

struct Item {
  std::string ID;
  cubedig::ItemType ItemType = cubedig::ItemType::Skin;
  bool UnlockedByDefault = false;
  std::string Name;
  int Order = 0;
  // Only used to pick the cheapest locked item.
  int Price = 0;
  int RvPrice = 0;
  int PrestigePrice = 0;
  int Max = 1;
  std::shared_ptr<engine::Sprite> Icon;
  std::shared_ptr<engine::Sprite> IconBonus;
  std::shared_ptr<engine::Prefab> Template;
  std::shared_ptr<engine::Mesh> Mesh;
  bool UseFormula = false;
  int BasePrice = 0;
  int IncreaseRate = 0;
  int GemBasePrice = 0;
  int GemIncreaseRate = 0;
  int FuelPercent = 0;
  int PowerPercent = 0;
  int SizePercent = 0;
  std::shared_ptr<engine::Prefab> HeadObject;
  std::shared_ptr<engine::Prefab> HeadBonusObject;
  std::shared_ptr<engine::Material> CylindarMaterial;
  std::shared_ptr<engine::Material> JointCenter;
  std::shared_ptr<engine::Material> JointOuter;
  std::shared_ptr<engine::Prefab> Drone;
  std::shared_ptr<engine::Sprite> DroneIcon;

  // The price when `owned` copies are owned.
  int PriceAt(int owned) const {
    if (!UseFormula) return PrestigePrice;
    if (owned < 0) owned = 0;
    const long long p = static_cast<long long>(BasePrice) + static_cast<long long>(owned) * IncreaseRate;
    return p > 2147483647LL ? 2147483647 : static_cast<int>(p);
  }
};

using ItemRef = std::shared_ptr<Item>;

}  // namespace cubedig
