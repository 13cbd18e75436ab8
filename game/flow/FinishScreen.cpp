/*
 * Runs the level-complete window, from the moment it opens until the player takes the reward.
 * Setup fills the labels, and ShowPicture samples the current level's sprite into an 80 by 80
 * picture and decides the order in which its cubes appear. Update then copies cubes from the
 * finished picture into the displayed one as time passes, and also listens for the input action.
 * Button and input both end in Continue, which counts the level, pays out, has the GameManager
 * commit its open save step and only then lets the next level load. Where effects are not drawn,
 * the window shows its picture complete from the start.
 */
#include "game/flow/FinishScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/excavator/InputController.h"
#include "game/excavator/Money.h"
#include "game/flow/GameManager.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/inventory/Balances.h"
#include "game/run/AfterLevel.h"
#include "game/run/RunEvents.h"
#include "game/run/RunState.h"
#include "game/foundation/SingletonMB.h"
#include "game/level/MapCreatorEditor.h"
#include "game/localization/Translator.h"
#include "game/ui/CountUpLabel.h"
#include "game/ui/EffectsRandom.h"
#include "game/ui/OldGenericRewardAnimator.h"
#include "game/ui/ParticleBurst.h"

namespace cubedig {

void FinishScreen::Setup(int lvl, int money) {
  // While this flag is set GameManager::StartGame returns at once, so no run can begin behind the
  // window. Continue clears it.
  RunState::Of(*this).windowActive = true;
  gameObject().SetActive(true);
  if (continueBtn) {
    // Setup may run more than once on the same object. Without the removal, listeners would pile
    // up and one press would call Continue several times.
    continueBtn->onClick.RemoveAllListeners();
    engine::Ref<FinishScreen> self(this);
    continueBtn->onClick.AddListener([self] {
      if (self) self->Continue();
    });
  }
  // The level in the player's language (and again if they switch it).
  if (levelTxt) Translator::Show(*levelTxt, "Generic_Level", {std::to_string(lvl)});
  _moneyValue = money;
  const bool drawn = EffectsDrawn(engine());
  if (CountUpLabel* count = moneyCount.Get()) {
    count->prefix = "+";
    count->suffix = "$";
    count->CountFrom(0, money);
  } else if (moneyTxt) {
    moneyTxt->SetText("+" + std::to_string(money) + "$");
  }
  ShowPicture(drawn);
  // Everything below is decoration. The values Continue needs and the full picture are already in
  // place, so leaving here loses nothing.
  if (!drawn) return;
  // The last sale's coins would fly over the screen: they land at once.
  if (OldGenericRewardAnimator* coins = OldGenericRewardAnimator::Instance(engine())) coins->Clear();
  if (engine::Transform* c = card.Get()) {
    // A scale tween left from an earlier opening would keep writing to the card and fight the new
    // one.
    engine::Tweens::Kill(*c);
    c->SetLocalScale(engine::Vec3(0.82f, 0.82f, 1.0f));
    engine::Tweens::Scale(*c, 1.0f, 0.4f).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
  if (ParticleBurst* burst = confetti.Get()) {
    // Two cannons in the bottom corners, aimed up and inwards.
    const auto* rect = burst->GetComponent<engine::RectTransform>();
    // On a 1920 by 1080 rect half is (960, 540), which is also the fallback. The cannons then
    // stand at (-920, -540) and (920, -540).
    const engine::Vec2 half = rect ? rect->rect().size() * 0.5f : engine::Vec2{960.0f, 540.0f};
    ParticleBurst::Settings s = ParticleBurst::Confetti();
    s.origin = {-half.x + 40.0f, -half.y};
    s.minAngle = 55.0f;
    s.maxAngle = 82.0f;
    burst->Burst(s);
    s.origin = {half.x - 40.0f, -half.y};
    // The left cannon's range mirrored about the vertical: 180 - 82 = 98 and 180 - 55 = 125.
    s.minAngle = 98.0f;
    s.maxAngle = 125.0f;
    burst->Burst(s);
  }
}

// Each cell reads one pixel near the middle of its 10 by 10 block: cell 0 reads pixel 5, cell 79
// reads pixel 795. On a smaller source the index stops at the last pixel, so with a width of 400
// cells 40 and up all repeat column 399.
std::shared_ptr<engine::Texture> FinishScreen::GridPicture(const engine::Texture& source) {
  auto grid = std::make_shared<engine::Texture>(kGrid, kGrid);
  const int w = source.width(), h = source.height();
  for (int y = 0; y < kGrid; ++y)
    for (int x = 0; x < kGrid; ++x) {
      // The cell's sample, as the wall's generator takes it.
      engine::Color c = source.GetPixel(std::min(10 * x + 5, w - 1), std::min(10 * y + 5, h - 1));
      // Alpha becomes fully on or off, so a faint pixel still counts as a cube when ShowPicture
      // later tests the stored alpha byte for zero.
      c.a = c.a > 0.0f ? 1.0f : 0.0f;
      grid->SetPixel(x, y, c);
    }
  grid->filter = engine::TextureFilter::Point;
  grid->SetName("FinishedPicture");
  return grid;
}

// The count never falls as time grows, which Update relies on. With 1000 cubes at a quarter of the
// reveal, t = 0.25 gives 0.0625 * 2.5 = 0.156, so 156 cubes show.
int FinishScreen::RevealedAfter(float seconds, int cubes) {
  if (cubes <= 0 || seconds <= 0.0f) return 0;
  if (seconds >= kRevealSeconds) return cubes;
  const float t = seconds / kRevealSeconds;
  // Slow at first so the first cubes are seen landing, then a rush.
  const float eased = t * t * (3.0f - 2.0f * t);
  return std::clamp(static_cast<int>(std::floor(eased * static_cast<float>(cubes))), 0, cubes);
}

void FinishScreen::ShowPicture(bool animate) {
  // The old reveal is dropped before the early returns below, so with no image or no sprite
  // pictureCubes() is 0 and Update copies nothing.
  revealing_ = false;
  order_.clear();
  revealed_ = 0;
  engine::Image* image = picture.Get();
  const MapCreatorEditor* generator = engine().FindObjectOfType<MapCreatorEditor>();
  const engine::Texture* source = generator && generator->CurrentLevel && generator->CurrentLevel->Sprite
                                      ? generator->CurrentLevel->Sprite.get()
                                      : nullptr;
  if (!image) return;
  if (!source) {
    image->gameObject().SetActive(false);
    return;
  }
  image->gameObject().SetActive(true);
  full_ = GridPicture(*source);
  // A cell's index is row * 80 + column, so 165 is row 2, column 5. Four bytes make a pixel, and
  // the fourth is its alpha.
  for (int k = 0; k < kGrid * kGrid; ++k)
    if (full_->pixels()[static_cast<size_t>(k) * 4 + 3] != 0) order_.push_back(k);
  if (!animate) {
    shown_ = full_;
    revealed_ = pictureCubes();
  } else {
    // The reveal needs a texture of its own, since Update writes into it while full_ stays the
    // source.
    shown_ = std::make_shared<engine::Texture>(kGrid, kGrid);
    shown_->filter = engine::TextureFilter::Point;
    // Bottom rows first, as a wall is built, shuffled within a few rows so
    // the picture grows as a ragged front rather than a wipe.
    std::vector<std::pair<float, int>> keyed;
    keyed.reserve(order_.size());
    // The key is the row plus up to 12 rows of jitter: a cube in row 0 that draws 11 lands after
    // one in row 3 that draws 2, but rows more than 12 apart never swap.
    for (int k : order_) keyed.emplace_back(static_cast<float>(k / kGrid) + EffectsRandom().Range(0.0f, 12.0f), k);
    std::sort(keyed.begin(), keyed.end());
    for (size_t i = 0; i < keyed.size(); ++i) order_[i] = keyed[i].second;
    revealClock_ = 0.0f;
    revealing_ = true;
  }
  image->SetSprite(engine::Sprite::FromTexture(shown_, "FinishedPicture"));
}

void FinishScreen::Update() {
  if (revealing_ && full_ && shown_) {
    // Unscaled time keeps the reveal running at its own pace if the game's time scale is changed.
    revealClock_ += engine().time().UnscaledDeltaTime();
    const int target = RevealedAfter(revealClock_, pictureCubes());
    if (target > revealed_) {
      const auto& from = full_->pixels();
      auto& to = shown_->MutablePixels();
      // Catches up on every cube due since the last frame, so a slow frame skips none. revealed_
      // is both the count shown and the next position in order_.
      for (; revealed_ < target; ++revealed_) {
        const size_t at = static_cast<size_t>(order_[static_cast<size_t>(revealed_)]) * 4;
        std::copy(from.begin() + static_cast<long>(at), from.begin() + static_cast<long>(at) + 4,
                  to.begin() + static_cast<long>(at));
      }
    }
    if (revealed_ >= pictureCubes()) revealing_ = false;
  }
  if (InputController* input = InputController::Instance(); input && input->Action()) Continue();
}

void FinishScreen::Continue() {
  RunEvents& run = RunEvents::Of(*this);
  run.achievementReached.Invoke("21");
  // The bound of one below the largest int leaves room for the + 1.
  int n = PlatformPrefs::GetCount(TOTAL_FINISHED_LEVELS, std::numeric_limits<int>::max() - 1) + 1;
  PlatformPrefs::SetInt(TOTAL_FINISHED_LEVELS, n);
  // Total 3 announces "22" and "23" after the "21" above. From 5 on all of them are announced
  // again each time, so listeners must accept repeats.
  for (int k = 2; k <= 5; ++k)
    if (n >= k) run.achievementReached.Invoke(std::to_string(20 + k));

  GameManager* gm = GameManager::Instance();
  RunState::Of(*this).windowActive = false;
  gameObject().SetActive(false);
  Balances::AddPrestigePoints(scene(), 5.0f);
  int delta = gm ? gm->DeltaMoney() : 0;
  Balances::AddMoney(scene(), static_cast<float>(_moneyValue + delta));
  if (auto* money = engine().FindObjectOfType<Money>()) money->gameObject().SetActive(false);
  if (gm && gm->prestigePointsCounter) gm->prestigePointsCounter->SetActive(false);
  // The reward is taken: the finished level is saved as one step now,
  // whatever stop comes on the way.
  if (gm) gm->CommitLevelStep();
  // A stop on the way (the chest room) may hold the next level back.
  engine::Ref<GameManager> manager(gm);
  AfterLevel::Of(*this).RunHolds([manager] {
    if (manager) manager->RestartLevelAfterComplete();
  });
}

}  // namespace cubedig
