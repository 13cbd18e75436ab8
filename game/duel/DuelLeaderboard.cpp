/*
 * Shows the ranked board and animates the player's climb through it. Show loads the other players,
 * draws the old score and starts CountUp, which calls Draw with a rising score on each frame; Draw
 * ranks the player afresh and moves the visible window along. The close button is locked until the
 * count ends, and then Close hands control to the callback given to Show. Closing does not hide
 * the board by itself: that is Hide's work.
 */
#include "game/duel/DuelLeaderboard.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/foundation/TextExtension.h"

namespace cubedig {

void DuelLeaderboard::Awake() {
  if (closeButton) {
    engine::Ref<DuelLeaderboard> self(this);
    // The listener holds a Ref and tests it, so a click that comes after this component is gone
    // does nothing.
    closeButton->onClick.AddListener([self] {
      if (self) self->Close();
    });
  }
}

void DuelLeaderboard::Show(int previousScore, int newScore, std::function<void()> onClose) {
  onClose_ = std::move(onClose);
  if (path.empty()) path = DuelLeaderboardStore::DefaultPath();
  others_ = DuelLeaderboardStore::LoadOrCreate(path, random(), static_cast<int>(flags.size()));
  gameObject().SetActive(true);
  if (closeButton) closeButton->SetInteractable(false);
  Draw(previousScore);
  StartCoroutine(CountUp(previousScore, newScore));
}

void DuelLeaderboard::Hide() {
  StopAllCoroutines();
  gameObject().SetActive(false);
}

void DuelLeaderboard::Close() {
  if (!onClose_) return;
  // Once: a second tap while the next screen comes up must not run it again.
  auto done = std::move(onClose_);
  onClose_ = nullptr;
  done();
}

engine::Routine DuelLeaderboard::CountUp(int from, int to) {
  float t = 0.0f;
  while (t < kCountSeconds) {
    co_await engine::Wait::Frame();
    t += time().DeltaTime();
    // Capped at 1 so a long last frame cannot overshoot. From 100 to 400, half way through the 1.5
    // seconds, k is 0.5 and the score shown is 250.
    const float k = std::min(1.0f, t / kCountSeconds);
    Draw(from + static_cast<int>(static_cast<float>(to - from) * k));
  }
  // Ends on the exact score, whatever the float steps above rounded to.
  Draw(to);
  if (closeButton) closeButton->SetInteractable(true);
}

void DuelLeaderboard::Draw(int score) {
  shownScore_ = score;
  const auto board = DuelLeaderboardStore::Ranked(others_, playerName, score);
  int me = 0;
  for (size_t i = 0; i < board.size(); ++i)
    if (board[i].isPlayer) me = static_cast<int>(i);
  shownRank_ = me + 1;
  const int n = static_cast<int>(rows.size());
  // Centres the player and stops at both ends of the board. With 7 rows and 41 entries, index 20
  // starts the window at 17, index 1 at 0 and index 40 at 34. The inner max keeps the clamp's
  // bounds in order when there are more rows than entries; the spare rows are then hidden.
  const int first = std::clamp(me - n / 2, 0, std::max(0, static_cast<int>(board.size()) - n));
  for (int r = 0; r < n; ++r) {
    Row& row = rows[static_cast<size_t>(r)];
    const int i = first + r;
    const bool used = i < static_cast<int>(board.size());
    if (row.back) row.back->gameObject().SetActive(used);
    if (!used) continue;
    const DuelLeaderboardEntry& e = board[static_cast<size_t>(i)];
    if (row.back) row.back->SetColor(e.isPlayer ? engine::Color(1.0f, 0.78f, 0.2f, 0.95f)
                                                : engine::Color(0.16f, 0.2f, 0.34f, 0.9f));
    if (row.rank) row.rank->SetText(std::to_string(i + 1));
    if (row.name) row.name->SetText(e.name);
    if (row.score) row.score->SetText(TextExtension::NumberTextInt(e.score, true));
    if (row.flag) {
      // The player's entry carries no usable flag index and takes playerFlag instead. An index
      // outside the list yields no sprite, and the flag image is switched off.
      std::shared_ptr<engine::Sprite> f = e.isPlayer ? playerFlag
                                          : (e.flag >= 0 && e.flag < static_cast<int>(flags.size())
                                                 ? flags[static_cast<size_t>(e.flag)]
                                                 : nullptr);
      row.flag->SetSprite(f);
      row.flag->gameObject().SetActive(f != nullptr);
    }
  }
}

}  // namespace cubedig
