// The ad layer through the recorded bridge: the open-screen ad on the first
// tap (not before 1.5 s, once, then at every scene start), the periodic ad
// every 30 s with its one eye-protection reminder, the open-screen delay
// outliving its scene, the rewarded videos granted once at the press, and
// the no-internet notice's timings with an injected reachability.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/ads/Add30AD.h"
#include "game/ads/AddADManager.h"
#include "game/ads/AudienceMeasurement.h"
#include "game/ads/NoInternetPopup.h"
#include "game/ads/RewardedVideos.h"
#include "game/excavator/Money.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/prestige/PrestigePointsCounter.h"
#include "game/run/RunEvents.h"
#include "tests/game/ads/AdFixture.h"

namespace cubedig {
namespace {

using testing::kAdDt;

class AdLayerTest : public testing::AdFixture {
 protected:
  AdLayerTest() {
    Preloader::AdLayer.IsEnabled = true;
    Preloader::AdLayer.blackADType = static_cast<int>(BlackADType::TimeStemp);
    AtUtc8("2024-05-08T20:00:00");
  }

  // A scene carrying the open-screen starter, and the periodic ad if asked.
  void LoadAdScene(const std::string& name, bool periodic) {
    if (!engine.HasScene(name))
      engine.RegisterScene(name, [this, periodic](engine::Scene& s) {
        engine::GameObject& go = s.engine().CreateGameObject("AdLayer");
        go.AddComponent<AddADManager>();
        if (periodic) {
          auto& every = go.AddComponent<Add30AD>();
          every.eyeProtectionTemplate = {"EyeProtection", [this](engine::GameObject&) { ++remindersMade; }};
        }
      });
    engine.LoadSceneImmediate(name);
  }

  void Tap() {
    input->virtualInput().ClickPointer({400, 300});
    engine.RunFrames(3, kAdDt);
  }

  int remindersMade = 0;
};

TEST_F(AdLayerTest, FirstTapAfterTheWaitShowsTheOpenScreenAdOnce) {
  LoadAdScene("Menu", false);
  engine.RunSeconds(1.0f, 60.0f);
  ASSERT_NE(ADManager::Existing(), nullptr);
  EXPECT_TRUE(ADManager::Existing()->TimeShowAD);
  Tap();  // too early
  EXPECT_EQ(Calls("HomePage"), 0u);
  engine.RunSeconds(0.6f, 60.0f);
  EXPECT_TRUE(AddADManager::Await);
  engine::LogCapture log;
  Tap();
  EXPECT_EQ(Calls("HomePage"), 1u);
  EXPECT_TRUE(log.Contains("屏蔽地区不屏蔽"));
  Tap();
  Tap();
  EXPECT_EQ(Calls("HomePage"), 1u);
  // The video's second follows a second later.
  EXPECT_FALSE(log.Contains("ShowVido"));
  engine.RunSeconds(1.1f, 60.0f);
  EXPECT_EQ(log.Count("ShowVido"), 1u);

  // From now on every scene that carries the starter shows one as it starts.
  LoadAdScene("Game", true);
  engine.RunFrames(2, kAdDt);
  EXPECT_EQ(Calls("HomePage"), 2u);
  Tap();
  EXPECT_EQ(Calls("HomePage"), 2u);
  EXPECT_EQ(engine.FindObjectsOfType<ADManager>().size(), 1u);
}

TEST_F(AdLayerTest, MaskedHoursShowNoOpenScreenAd) {
  AtUtc8("2024-05-08T10:00:00");
  Preloader::AdLayer.blackADType = static_cast<int>(BlackADType::LocalTime);
  LoadAdScene("Menu", false);
  engine.RunSeconds(2.0f, 60.0f);
  Tap();
  EXPECT_EQ(Calls("HomePage"), 0u);
  EXPECT_TRUE(ADManager::Existing()->currentMask);
}

TEST_F(AdLayerTest, PeriodicAdEveryThirtySecondsWithOneReminderPerProcess) {
  LoadAdScene("Game", true);
  engine.RunSeconds(29.5f, 60.0f);
  EXPECT_EQ(Calls("Show30s"), 0u);
  engine.RunSeconds(1.0f, 60.0f);
  EXPECT_EQ(Calls("Show30s"), 1u);
  EXPECT_EQ(remindersMade, 1);
  ASSERT_NE(Add30AD::eyeProtection(), nullptr);
  Add30AD::eyeProtection()->SetActive(false);  // the player closes it
  engine.RunSeconds(61.0f, 60.0f);
  EXPECT_EQ(Calls("Show30s"), 3u);
  EXPECT_TRUE(Add30AD::eyeProtection()->activeInHierarchy());
  // Another scene with its own periodic ad shows the same reminder again.
  LoadAdScene("Duel", true);
  engine.RunSeconds(31.0f, 60.0f);
  EXPECT_EQ(Calls("Show30s"), 4u);
  EXPECT_EQ(remindersMade, 1);
}

TEST_F(AdLayerTest, BeforeShowTimeOnlyThePeriodicCallHappens) {
  AtUtc8("2024-01-15T20:00:00");
  LoadAdScene("Game", true);
  engine.RunSeconds(2.0f, 60.0f);
  EXPECT_FALSE(ADManager::Existing()->TimeShowAD);
  Tap();
  engine.RunSeconds(91.0f, 60.0f);
  EXPECT_EQ(Calls("HomePage"), 0u);
  EXPECT_EQ(Calls("Show30s"), 3u);
  EXPECT_EQ(remindersMade, 0);
}

TEST_F(AdLayerTest, OpenScreenDelayOutlivesTheSceneThatAskedForIt) {
  LoadAdScene("Menu", false);
  engine.RunSeconds(2.0f, 60.0f);
  engine::LogCapture log;
  Tap();
  ASSERT_EQ(Calls("HomePage"), 1u);
  engine.LoadSceneImmediate("Ads");  // a scene without the ad layer
  engine.RunSeconds(1.2f, 60.0f);
  EXPECT_EQ(log.Count("ShowVido"), 1u);
}

TEST_F(AdLayerTest, RewardedVideosGrantOnceAtThePress) {
  engine.RegisterScene("Play", [](engine::Scene& s) {
    engine::Engine& e = s.engine();
    e.CreateGameObject("RewardedVideos").AddComponent<RewardedVideos>();
    e.CreateGameObject("Money").AddComponent<Money>();
    e.CreateGameObject("Points").AddComponent<PrestigePointsCounter>();
  });
  engine.LoadSceneImmediate("Play");
  engine.RunFrames(2, kAdDt);
  PlatformPrefs::SetFloat("Money", 5.0f);
  PlatformPrefs::SetFloat("PrestigePoints", 1.0f);
  engine.FindObjectOfType<Money>()->MoneyBullet();
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money", 0.0f), 10005.0f);
  EXPECT_EQ(Calls("money1"), 1u);
  engine.FindObjectOfType<PrestigePointsCounter>()->PointBullet();
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("PrestigePoints", 0.0f), 51.0f);
  EXPECT_EQ(Calls("point1"), 1u);
  // Frames later nothing more is paid: nothing comes back from the bridge.
  engine.RunSeconds(2.0f, 60.0f);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("Money", 0.0f), 10005.0f);
  EXPECT_FLOAT_EQ(PlatformPrefs::GetFloat("PrestigePoints", 0.0f), 51.0f);
}

TEST_F(AdLayerTest, MeasurementStartSaysItIsNotSupportedOnce) {
  engine::LogCapture log;
  AudienceMeasurement::Start();
  AudienceMeasurement::Start();
  // Once per process: another test may have started it already.
  EXPECT_LE(log.Count("Comscore is not supported on this platform"), 1u);
}

// ---- the no-internet notice

class NoInternetTest : public testing::AdFixture {
 protected:
  NoInternetTest() {
    NoInternetPopup::Reachability() = [this] {
      return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                    : engine::NetworkReachability::NotReachable;
    };
    engine::GameObject& root = engine.CreateGameObject("NoInternetPopup");
    engine.CreateGameObject(NoInternetPopup::kPanelName, &root.transform());
    popup = &root.AddComponent<NoInternetPopup>();
    engine.RunFrames(1, kAdDt);
  }
  ~NoInternetTest() override { NoInternetPopup::Reachability() = [] { return engine::InternetReachability(); }; }

  // Seconds of frames until the notice shows (or `limit` passes); -1 if it never does.
  float SecondsUntilShown(float limit) {
    for (float t = 0.0f; t < limit; t += kAdDt) {
      if (popup->shown()) return t;
      engine.RunFrames(1, kAdDt);
    }
    return popup->shown() ? limit : -1.0f;
  }

  bool online = true;
  NoInternetPopup* popup = nullptr;
};

TEST_F(NoInternetTest, OnlineShowsNothing) {
  ASSERT_TRUE(popup->panel);
  EXPECT_FALSE(popup->shown());
  EXPECT_EQ(SecondsUntilShown(10.0f), -1.0f);
  EXPECT_FALSE(popup->_internetOff);
}

TEST_F(NoInternetTest, AShortDropShowsNothingALongOneWithinFourSeconds) {
  engine.RunSeconds(3.5f, 60.0f);  // a check at 3 s found the network
  // A drop just before the next check that ends within its second of confirmation.
  engine.RunSeconds(3.4f, 60.0f);
  online = false;
  engine.RunSeconds(0.5f, 60.0f);
  online = true;
  EXPECT_EQ(SecondsUntilShown(4.0f), -1.0f);

  online = false;
  const float shownAfter = SecondsUntilShown(6.0f);
  EXPECT_GE(shownAfter, 0.9f);
  EXPECT_LE(shownAfter, 4.1f);
  // Offline it looks every second: back online, it goes within about a second.
  online = true;
  for (int i = 0; i < 70 && popup->shown(); ++i) engine.RunFrames(1, kAdDt);
  EXPECT_FALSE(popup->shown());
}

TEST_F(NoInternetTest, APausedGameDoesNotFreezeTheNotice) {
  engine.time().SetTimeScale(0.0f);
  online = false;
  const float shownAfter = SecondsUntilShown(6.0f);
  EXPECT_GE(shownAfter, 0.9f);
  EXPECT_LE(shownAfter, 4.1f);
  engine.time().SetTimeScale(1.0f);
}

TEST_F(NoInternetTest, ALevelChangeHidesItAndOnlyOneNoticeLives) {
  online = false;
  ASSERT_GE(SecondsUntilShown(6.0f), 0.0f);
  popup->LevelChanged();
  EXPECT_FALSE(popup->shown());
  // A second notice removes itself.
  engine::GameObject& again = engine.CreateGameObject("NoInternetPopup");
  again.AddComponent<NoInternetPopup>();
  engine.RunFrames(2, kAdDt);
  EXPECT_EQ(NoInternetPopup::instance(), popup);
  EXPECT_EQ(engine.FindObjectsOfType<NoInternetPopup>().size(), 1u);
}

}  // namespace
}  // namespace cubedig
