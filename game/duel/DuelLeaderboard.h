#pragma once
// The leaderboard screen of the duel: a window of the board around the
// player's row, the player's score counting up from the score before the
// duel to the score after it while the row climbs, and a button that closes
// it and hands over to whoever opened it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Sprite.h"
#include "game/duel/DuelLeaderboardStore.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace cubedig {

class DuelLeaderboard : public engine::Component {
 public:
  static constexpr float kCountSeconds = 1.5f;

  struct Row {
    engine::Ref<engine::Image> back;
    engine::Ref<engine::Label> rank;
    engine::Ref<engine::Image> flag;
    engine::Ref<engine::Label> name;
    engine::Ref<engine::Label> score;
  };
  std::vector<Row> rows;
  engine::Ref<engine::Button> closeButton;
  std::vector<std::shared_ptr<engine::Sprite>> flags;
  // Where the other players are kept; the data directory's file by default.
  std::string path;
  std::string playerName = "Player";
  std::shared_ptr<engine::Sprite> playerFlag;

  void Awake() override;

  void Show(int previousScore, int newScore, std::function<void()> onClose);
  void Hide();

  int shownScore() const { return shownScore_; }
  int shownRank() const { return shownRank_; }

 private:
  engine::Routine CountUp(int from, int to);
  void Draw(int score);
  void Close();

  std::vector<DuelLeaderboardEntry> others_;
  std::function<void()> onClose_;
  int shownScore_ = 0;
  int shownRank_ = 0;
};

}  // namespace cubedig
