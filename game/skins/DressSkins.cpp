/*
 * Fills the empty look fields of the skins in a list, passing over null entries and other item
 * types. Pictures and arm materials are made at once, while head and drone become templates whose
 * build function fills a root object later.
 */
#include "game/skins/DressSkins.h"

#include "game/skins/SkinArmPaint.h"
#include "game/skins/SkinDrone.h"
#include "game/skins/SkinHead.h"
#include "game/skins/SkinIcon.h"

namespace cubedig {

void DressSkins(const std::vector<ItemRef>& items) {
  for (const ItemRef& item : items) {
    if (!item || item->ItemType != ItemType::Skin) continue;
    if (!item->Icon) item->Icon = SkinIcon(*item);
    if (!item->DroneIcon) item->DroneIcon = SkinDroneIcon(*item);
    // The templates hold the item weakly: the item owns them.
    std::weak_ptr<Item> weak = item;
    // A strong pointer in the build function would close a circle from item to template and back,
    // and neither would be freed. If the item is gone, the root stays unfilled.
    if (!item->HeadObject)
      item->HeadObject = std::make_shared<engine::Prefab>(engine::Prefab{item->ID + " Head", [weak](engine::GameObject& root) {
                                                             if (ItemRef s = weak.lock()) BuildSkinHead(root, *s);
                                                           }});
    if (!item->Drone)
      item->Drone = std::make_shared<engine::Prefab>(engine::Prefab{item->ID + " Drone", [weak](engine::GameObject& root) {
                                                        if (ItemRef s = weak.lock()) BuildSkinDrone(root, *s);
                                                      }});
    const ArmPaint paint = SkinArmPaint(*item);
    if (!item->CylindarMaterial) item->CylindarMaterial = paint.CylindarMaterial;
    if (!item->JointOuter) item->JointOuter = paint.JointOuter;
    if (!item->JointCenter) item->JointCenter = paint.JointCenter;
  }
}

}  // namespace cubedig
