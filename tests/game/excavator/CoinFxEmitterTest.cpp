// The coin flight: thirty coins, a light vibration for each but the last,
// the caller's callback once the last one arrives.

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/excavator/CoinFxEmitter.h"
#include "game/excavator/CoinFxReceiver.h"
#include "game/run/RunEvents.h"
#include "tests/game/excavator/FuelSellFixture.h"

namespace cubedig::testing {
namespace {

// Puts a counter and a separate coin emitter into one scene and follows a request from the counter
// to the flight and back. A test calls RequestCoins on the receiver, the emitter builds a
// container of coins beside it, and the callback reports the end. SetUp subscribes to the haptic
// event before any request, so the running count covers the whole flight.
class CoinFxEmitterTest : public FuelSellWorld {
 protected:
  void SetUp() override {
    FuelSellWorld::SetUp();
    e.screen().ReportSize(1280, 720, false);
    engine::GameObject& canvas = e.CreateGameObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& target = e.CreateGameObject("Counter", &canvas.transform());
    auto& rect = target.AddComponent<engine::RectTransform>();
    // Both anchors share one point, so the position below is a plain offset from it. The flight
    // test expects each coin to end at this same offset.
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetAnchoredPosition({-120, -40});
    receiver = &target.AddComponent<CoinFxReceiver>();
    emitter = &e.CreateGameObject("CoinFx").AddComponent<CoinFxEmitter>();
    emitter->m_CoinUITemplate = {"Coin", [](engine::GameObject& root) {
                                   root.AddComponent<engine::RectTransform>().SetSizeDelta({40, 40});
                                   root.AddComponent<engine::Image>();
                                 }};
    // The comparison adds one for a Small haptic and nothing for other types.
    RunEvents::Of(*emitter).hapticRequested.Subscribe([this](HapticType type) { haptics += type == HapticType::Small; });
    Frames(1);
  }
  CoinFxReceiver* receiver = nullptr;
  CoinFxEmitter* emitter = nullptr;
  int haptics = 0;
};

TEST_F(CoinFxEmitterTest, ThirtyCoinsFlyToTheReceiverThenTheCallbackRuns) {
  int done = 0;
  receiver->RequestCoins([&] { ++done; });
  ASSERT_TRUE(emitter->m_CurrentCoinContainer);
  // This reference is used again after the flight, so the container must outlive it. Landed coins
  // are switched off, not destroyed, and can still be inspected.
  engine::GameObject& container = *emitter->m_CurrentCoinContainer;
  EXPECT_EQ(container.name(), "CoinFxContainer");
  EXPECT_EQ(container.transform().parent(), receiver->transform().parent());
  EXPECT_EQ(container.transform().childCount(), 30);
  e.RunSeconds(0.5f);
  EXPECT_EQ(done, 0);
  // Together with the first half second this makes 1.7 s, just past the longest flight of 1.6 s.
  e.RunSeconds(1.2f);  // at most 0.2 + 0.7 + 0.5 + 0.2 s
  EXPECT_EQ(done, 1);
  EXPECT_EQ(haptics, 29);
  for (engine::Transform* coin : container.transform().children()) {
    EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_EQ(coin->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition(),
              engine::Vec2(-120, -40));
  }
}

TEST_F(CoinFxEmitterTest, ANewFlightReplacesThePreviousContainer) {
  receiver->RequestCoins({});
  // The Ref turns false once its object is gone. It is read only after a frame, which leaves room
  // for a deferred removal.
  engine::Ref<engine::GameObject> first = emitter->m_CurrentCoinContainer;
  receiver->RequestCoins({});
  Frames(1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(emitter->m_CurrentCoinContainer);
}

TEST_F(CoinFxEmitterTest, WithoutAnEmitterTheRewardStillArrives) {
  e.DestroyImmediate(&emitter->gameObject());
  int done = 0;
  // No frame runs before the check, so the callback has to be called inside RequestCoins itself.
  receiver->RequestCoins([&] { ++done; });
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace cubedig::testing
