/*
 * Checks which upgrades onboarding shows, and which it gives free, for a given number of games
 * played. The fixture loads a scene with just the manager, and the tests move through the sequence
 * by writing the saved game count instead of playing. The manager answers from that saved value at
 * each call, so no frame is needed in between.
 */
#include "game/economy/OnboardingManager.h"

#include <gtest/gtest.h>

#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "tests/game/flow/MenuFixture.h"

namespace cubedig {
namespace {

class OnboardingManagerTest : public testing::MenuFixture {
 protected:
  OnboardingManagerTest() {
    Preloader::ResetFeatureConfiguration();
    Load("GamePlay", [this](engine::Engine& e) { onboarding = &e.CreateGameObject("Onboarding").AddComponent<OnboardingManager>(); });
    Frames(1);
  }
  ~OnboardingManagerTest() override { Preloader::ResetFeatureConfiguration(); }
  OnboardingManager* onboarding = nullptr;
};

using States = std::vector<std::pair<bool, bool>>;  // (shown, free): length, oil, power, size

TEST_F(OnboardingManagerTest, EachRunIntroducesItsUpgradesThenAllAreShownAndNoneFree) {
  // An upgrade is shown and free at the count where it starts: length at 1, oil at 2, power and
  // size together at 3. From 4 on, one past the last start, everything is shown and nothing is
  // free, however high the count.
  const std::pair<int, States> cases[] = {
      {0, {{false, false}, {false, false}, {false, false}, {false, false}}},
      {1, {{true, true}, {false, false}, {false, false}, {false, false}}},
      {2, {{false, false}, {true, true}, {false, false}, {false, false}}},
      {3, {{false, false}, {false, false}, {true, true}, {true, true}}},
      {4, {{true, false}, {true, false}, {true, false}, {true, false}}},
      {57, {{true, false}, {true, false}, {true, false}, {true, false}}},
  };
  EXPECT_EQ(onboarding->AllIncrementalAccessibleAtGame(), 4);
  for (const auto& [count, states] : cases) {
    PlatformPrefs::SetInt("onboarding_game_count", count);
    EXPECT_EQ(onboarding->GetNumberGamePlayed(), count);
    EXPECT_EQ(onboarding->GetIncrementalStates(), states) << "run count " << count;
  }
}

TEST_F(OnboardingManagerTest, ActiveOnlyWhenConfiguredAndBeforeEveryUpgradeWasIntroduced) {
  struct Case {
    bool enabled;
    int count;
    bool active;
  };
  // Counts 3 and 4 lie on either side of the end, and a disabled feature stays inactive even at 0.
  const Case cases[] = {{false, 0, false}, {true, 0, true}, {true, 3, true}, {true, 4, false}, {true, 400, false}};
  for (const Case& c : cases) {
    Preloader::OnboardingConfig.IsEnabled = c.enabled;
    PlatformPrefs::SetInt("onboarding_game_count", c.count);
    EXPECT_EQ(onboarding->IsOnboardingActive(), c.active) << c.enabled << " " << c.count;
  }
}

TEST_F(OnboardingManagerTest, LaterStartValuesStretchTheSequence) {
  // The end follows the latest start, so 6 gives 6 + 1 = 7. Count 4 then falls between power at 3
  // and size at 6, where no upgrade is being introduced and everything stays hidden.
  onboarding->SizeStartAtGame = 6;
  EXPECT_EQ(onboarding->AllIncrementalAccessibleAtGame(), 7);
  PlatformPrefs::SetInt("onboarding_game_count", 4);
  EXPECT_EQ(onboarding->GetIncrementalStates(),
            (States{{false, false}, {false, false}, {false, false}, {false, false}}));
}

}  // namespace
}  // namespace cubedig
