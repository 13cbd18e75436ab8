// The tank on the machine grows with each permanent upgrade.

#include <gtest/gtest.h>

#include "game/excavator/Oil3DVisual.h"
#include "game/run/MessageCenter.h"
#include "tests/game/excavator/FuelSellFixture.h"

namespace cubedig::testing {
namespace {

class Oil3DVisualTest : public FuelSellWorld {};

// The tank's scale runs from MinSize to MaxSize by owned machines out of 5: one gives 0.5 + 0.5 ×
// 1/5 = 0.6, and four give 0.9. The first size applies at once, while an upgrade event starts a
// tween, seen halfway at 0.25 s and finished by 0.6 s.
TEST_F(Oil3DVisualTest, TankScalesWithTankMachinesAndTweensOnPermanentUpgrades) {
  auto& hub = e.CreateGameObject("MessageCenter").AddComponent<MessageCenter>();
  Own("TANK", 1);
  engine::GameObject& mount = e.CreateGameObject("Mount");
  engine::GameObject& holder = e.CreateGameObject("Holder", &mount.transform());
  engine::GameObject& tank = e.CreateGameObject("Tank", &holder.transform());
  auto& visual = holder.AddComponent<Oil3DVisual>();
  visual.Visuals = tank.transform();
  visual.MinSize = engine::Vec3(0.5f);
  visual.MaxSize = engine::Vec3(1.0f);
  visual.upgradeItem = ItemOf("TANK");  // Max 5
  Frames(1);
  EXPECT_NEAR(tank.transform().localScale().x, 0.6f, 1e-5f);

  Own("TANK", 4);
  hub.OnPermanentUpgrade.Invoke();
  e.RunSeconds(0.25f);
  EXPECT_GT(tank.transform().localScale().x, 0.6f);
  EXPECT_LT(tank.transform().localScale().x, 0.9f);
  e.RunSeconds(0.35f);
  EXPECT_NEAR(tank.transform().localScale().x, 0.9f, 1e-4f);

  // Destroying the holder must also remove its subscription, otherwise the next event would call
  // into a destroyed component. A listener count of 0 confirms it.
  e.DestroyImmediate(&holder);
  hub.OnPermanentUpgrade.Invoke();  // the destroyed tank no longer listens
  EXPECT_EQ(hub.OnPermanentUpgrade.Count(), 0u);
}

}  // namespace
}  // namespace cubedig::testing
