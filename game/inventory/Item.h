#pragma once
// One skin or machine of the catalogue. Items are authored content shared
// read-only by the scene: components keep a shared pointer to the very
// item the inventory manager lists.

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/inventory/ItemType.h"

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

  // A skin's look as authored in the catalogue: which head model to build
  // and the colours of the head, the arm and the drone. The skins module
  // turns them into the models, materials and pictures above. The defaults
  // are the classic yellow excavator with its steel saw.
  std::string HeadModel = "classic_saw";
  engine::Color HeadColor = engine::Color::FromBytes(184, 191, 201);
  engine::Color HeadAccentColor = engine::Color::FromBytes(89, 94, 102);
  engine::Color HeadDetailColor = engine::Color::FromBytes(56, 59, 64);
  engine::Color CylindarColor = engine::Color::FromBytes(250, 179, 26);
  engine::Color JointCenterColor = engine::Color::FromBytes(56, 59, 64);
  engine::Color JointOuterColor = engine::Color::FromBytes(56, 59, 64);
  engine::Color DroneColor = engine::Color::FromBytes(250, 179, 26);
  engine::Color DroneAccentColor = engine::Color::FromBytes(56, 59, 64);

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
