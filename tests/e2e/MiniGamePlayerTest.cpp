// The bot's timing-game player against the real timing game: with a hit
// rate of 1 it wins game after game as the target narrows and the sweep
// quickens; with 0 its first shot misses; in between, both happen.

#include <gtest/gtest.h>

#include "app/bot/MiniGamePlayer.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/excavator/InputController.h"
#include "game/excavator/NoGasMiniGame.h"

namespace cubedig::bot {
namespace {

class MiniGamePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input = &e.AddSystem<engine::InputSystem>();
    e.CreateGameObject("Input").AddComponent<InputController>();
    panel = &e.CreateGameObject("OutOfFuel");
    panel->AddComponent<engine::RectTransform>();
    engine::GameObject& t = e.CreateGameObject("Target", &panel->transform());
    engine::GameObject& p = e.CreateGameObject("Needle", &panel->transform());
    game = &panel->AddComponent<NoGasMiniGame>();
    game->target = t.AddComponent<engine::RectTransform>();
    game->pointer = p.AddComponent<engine::RectTransform>();
    panel->SetActive(false);
    e.RunFrames(1, kFrame);
  }

  // Opens the game at `lvl` won games and plays it until it stops; the
  // number of shots the game took.
  int Play(MiniGamePlayer& player, int lvl) {
    game->lvl = lvl;
    game->tryNum = 0;
    panel->SetActive(false);
    panel->SetActive(true);
    int shots = 0;
    for (int frame = 0; frame < 60 * 30 && game->isRunning; ++frame) {
      if (player.Update(*game)) {
        input->virtualInput().Press(engine::InputAction::Action);
        ++shots;
      }
      e.Tick(kFrame);
    }
    EXPECT_FALSE(game->isRunning) << "the player never finished the game at level " << lvl;
    return shots;
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  engine::Engine e{5};
  engine::InputSystem* input = nullptr;
  engine::GameObject* panel = nullptr;
  NoGasMiniGame* game = nullptr;
};

TEST_F(MiniGamePlayerTest, AimingToHitWinsEvenAsTheGameGetsHarder) {
  MiniGamePlayer player(1.0, 3);
  for (int lvl = 0; lvl <= 6; ++lvl) {
    SCOPED_TRACE(lvl);
    EXPECT_EQ(Play(player, lvl), NoGasMiniGame::kHitsToWin);
    EXPECT_EQ(game->lvl, lvl + 1) << "a won game counts";
  }
  EXPECT_EQ(player.shotsAimedToMiss(), 0);
}

TEST_F(MiniGamePlayerTest, AimingToMissLosesWithTheFirstShot) {
  MiniGamePlayer player(0.0, 3);
  EXPECT_EQ(Play(player, 0), 1);
  EXPECT_EQ(game->lvl, 0);
  EXPECT_EQ(game->tryNum, 0);
}

TEST_F(MiniGamePlayerTest, AHitRateInBetweenPlaysBothOutcomesAndRepeatsForASeed) {
  auto outcomes = [&](uint64_t seed) {
    MiniGamePlayer player(0.8, seed);
    std::string record;
    for (int i = 0; i < 12; ++i) {
      Play(player, 0);
      record += game->lvl == 1 ? 'W' : 'L';
    }
    return record;
  };
  const std::string a = outcomes(11);
  EXPECT_NE(a.find('W'), std::string::npos) << a;
  EXPECT_NE(a.find('L'), std::string::npos) << a;
  EXPECT_EQ(outcomes(11), a);
}

}  // namespace
}  // namespace cubedig::bot
