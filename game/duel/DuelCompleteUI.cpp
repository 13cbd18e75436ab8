/*
 * Runs the duel's result screen from the final amounts to the payout and the next scene. Fill sets
 * the texts and starts RewardAnimation, which after a win moves the opponent's money into
 * _playerMoney and then opens the wheel, by way of the leaderboard when there is a manager.
 * OnWheel and Leave pay that same _playerMoney, so the sum shown in the bar is the sum they start
 * from. Show only fades the group in and lets it take input; it does not start the animation.
 */
#include "game/duel/DuelCompleteUI.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/DuelModeManager.h"
#include "game/foundation/SceneNames.h"
#include "game/inventory/Balances.h"
#include "game/localization/Localization.h"
#include "game/run/RunEvents.h"
#include "game/ui/GamifiedRVView.h"

namespace cubedig {

namespace {

std::string Cash(float v) { return std::to_string(Balances::Whole(v)) + "$"; }

void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
template <class C>
void SetShown(const engine::Ref<C>& c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

}  // namespace

std::pair<float, float> DuelCompleteUI::Consolation(float p, float o) {
  // The checks against zero guard the divisions. 20 against 100 is a ratio of 0.2, so the 20
  // becomes 50, while 40 against 100 stays as it is. Half is still below the other side, so the
  // winner does not change.
  if (p < o && o > 0.0f && p / o < 0.3f) p = std::floor(o * 0.5f);
  else if (p > o && p > 0.0f && o / p < 0.3f) o = std::floor(p * 0.5f);
  return {p, o};
}

float DuelCompleteUI::Share(float part, float total) {
  // Written as a negated comparison so that a NaN total also gets the even split.
  if (!(total > 0.0f)) return 0.5f;
  return std::clamp(part / total, 0.0f, 1.0f);
}

void DuelCompleteUI::Awake() {
  engine::Ref<DuelCompleteUI> self(this);
  if (NextFightButton)
    NextFightButton->onClick.AddListener([self] {
      if (self) self->Leave(SceneNames::DuelGame);
    });
  if (ReturnToMain)
    ReturnToMain->onClick.AddListener([self] {
      if (self) self->Leave(SceneNames::GamePlay);
    });
  if (GamifiedRVView* wheel = RVView.Get()) {
    engine::Listen(wheel->OnClicked, *this, [this](int m) { OnWheel(m); });
    wheel->gameObject().SetActive(false);
  }
  if (engine::CanvasGroup* g = group.Get()) {
    g->SetAlpha(0.0f);
    // Alpha only hides the group; these two flags keep it out of input handling until Show sets
    // them.
    g->interactable = false;
    g->blocksRaycasts = false;
  }
}

void DuelCompleteUI::Show() {
  if (engine::CanvasGroup* g = group.Get()) {
    g->interactable = true;
    g->blocksRaycasts = true;
    engine::Tweens::Fade(*g, 1.0f, kFadeSeconds);
  }
}

bool DuelCompleteUI::wheelShown() const {
  return RVView && RVView->gameObject().activeInHierarchy();
}

void DuelCompleteUI::Fill(float P, float O) {
  // Only the first call counts; another would start a second RewardAnimation on the same amounts.
  if (filled_) return;
  filled_ = true;
  if (TitleText) {
    // A tie counts as not won and gets the so-close title.
    const char* key = P > O ? "Duel_YouWon" : "Duel_SoClose";
    std::string title = Localization::GetTranslation(key);
    TitleText->SetText(title.empty() ? (P > O ? "You Won!" : "So Close!") : title);
  }
  if (OpponentFlag && manager) OpponentFlag->SetSprite(manager->_opponentSprite);
  if (OpponentName && manager) OpponentName->SetText(manager->OpponentName);
  if (PlayerName && manager) PlayerName->SetText(manager->PlayersName());
  std::tie(P, O) = Consolation(P, O);
  SetShown(WinningObject, O < P);
  _playerMoney = 0.0f;
  _opponentMoney = 0.0f;
  // A total of 1 makes both shares 0, so the bars start empty; a total of 0 would make Share
  // return an even split.
  _totalMoney = 1.0f;
  SetupBar();
  // The real amounts must be in place before the coroutine starts, as it copies them first.
  _playerMoney = P;
  _opponentMoney = O;
  _totalMoney = P + O;
  SetShown(BarSeparator, false);
  StartCoroutine(RewardAnimation());
}

void DuelCompleteUI::SetupBar() {
  if (PlayerCash) PlayerCash->SetText(Cash(_playerMoney));
  if (OpponentCash) OpponentCash->SetText(Cash(_opponentMoney));
  const float p = Share(_playerMoney, _totalMoney), o = Share(_opponentMoney, _totalMoney);
  if (PlayerBar) PlayerBar->SetFillAmount(p);
  if (OpponentBar) OpponentBar->SetFillAmount(o);
  if (engine::RectTransform* sep = BarSeparator.Get()) {
    const float w = BarParent ? BarParent->rect().width : 0.0f;
    // The offset is measured from the bar's middle: a width of 400 and a share of 0.75 give 300 -
    // 200 = 100 to the right.
    sep->SetAnchoredPosition({w * p - w / 2.0f, sep->anchoredPosition().y});
  }
  if (MainCash) MainCash->SetText(Cash(_playerMoney));
}

void DuelCompleteUI::PlayFX() {
  if (engine::ParticleSystem* fx = RewardFX.Get()) {
    fx->gameObject().SetActive(true);
    // Stopped first, so a second call, as after a wheel win, starts the effect over.
    fx->Stop(true);
    fx->Play();
  }
}

engine::Routine DuelCompleteUI::RewardAnimation() {
  // Copies of the starting amounts, because the members change while the winner's bar takes over
  // the loser's.
  const float P = _playerMoney, O = _opponentMoney, total = _totalMoney;
  if (PlayerBar) PlayerBar->SetFillAmount(0.0f);
  if (OpponentBar) OpponentBar->SetFillAmount(0.0f);
  SetShown(RewardFX, false);
  SetShown(NextFightButton, false);
  SetShown(ReturnToMain, false);
  SetShown(RVView, false);
  SetShown(MultipliedCash, false);
  co_await engine::Wait::Seconds(0.5f);

  const float pShare = Share(P, total), oShare = Share(O, total);
  float t = 0.0f;
  while (t < kFillSeconds) {
    co_await engine::Wait::Frame();
    t = std::min(kFillSeconds, t + time().DeltaTime());
    // Quadratic ease-out: halfway through the time k is 1 - 0.5 * 0.5 = 0.75. The cap on t makes
    // the last step land on exactly 1.
    const float k = 1.0f - (1.0f - t / kFillSeconds) * (1.0f - t / kFillSeconds);
    if (PlayerBar) PlayerBar->SetFillAmount(pShare * k);
    if (OpponentBar) OpponentBar->SetFillAmount(oShare * k);
    if (PlayerCash) PlayerCash->SetText(Cash(P * k));
    if (OpponentCash) OpponentCash->SetText(Cash(O * k));
  }
  co_await engine::Wait::Seconds(0.25f);
  SetShown(BarSeparator, true);
  SetupBar();

  // After a loss or a tie no money moves; the pause leaves the final bars on screen for a moment.
  if (_playerMoney <= _opponentMoney) {
    co_await engine::Wait::Seconds(2.0f);
  } else {
    // A step per frame, smaller for a close match. With 60 against 40 the ratio is about 0.67, so
    // each frame moves a hundredth of 100, which is 1, and the takeover lasts about 40 frames.
    const float delta = _opponentMoney / _playerMoney > 0.5f ? _totalMoney / 100.0f : _totalMoney / 50.0f;
    float buzz = 0.5f;
    while (_opponentMoney > 0.0f) {
      co_await engine::Wait::Frame();
      // Capped at what is left, so the opponent ends at exactly 0, which stops the loop, and the
      // two sides keep their sum.
      const float moved = std::min(delta, _opponentMoney);
      _opponentMoney -= moved;
      _playerMoney += moved;
      if (_opponentMoney / _playerMoney < 0.1f) SetShown(BarSeparator, false);
      SetupBar();
      buzz -= time().DeltaTime();
      if (buzz <= 0.0f) {
        buzz = 0.5f;
        RunEvents::Of(*this).hapticRequested.Invoke(HapticType::Small);
      }
    }
  }

  engine::Ref<DuelCompleteUI> self(this);
  // Either run at once or handed to the leaderboard, which may call it after this coroutine has
  // ended; the screen is therefore checked before it is touched.
  auto toWheel = [self] {
    if (!self) return;
    if (self->manager) self->manager->HideLeaderboard();
    SetShown(self->RVView, true);
    SetShown(self->MultipliedCash, true);
    SetShown(self->ReturnToMain, true);
  };
  if (DuelModeManager* m = manager.Get()) m->ShowLeaderboard(toWheel);
  else toWheel();
  if (P > O) PlayFX();
}

void DuelCompleteUI::Update() {
  if (!wheelShown() || !MultipliedCash) return;
  // Multiplied as long long, so a large payout times the wheel value does not overflow an int.
  const long long shown = static_cast<long long>(RVView->GetValue()) * Balances::Whole(_playerMoney);
  MultipliedCash->SetText("+" + std::to_string(shown) + "$");
}

void DuelCompleteUI::Pay(float amount) {
  if (paid_) return;
  // Set before the money is added, so a call arriving during AddMoney cannot pay again.
  paid_ = true;
  Balances::AddMoney(scene(), amount);
}

void DuelCompleteUI::OnWheel(int m) {
  if (paid_) return;
  // The factor is at least 1, so a wheel value of 0 or less cannot shrink the payout. An amount of
  // 300 with m at 3 pays 900.
  _playerMoney *= static_cast<float>(std::max(1, m));
  Pay(_playerMoney);
  engine().LoadScene(SceneNames::DuelGame);
  SetShown(RVView, false);
  SetupBar();
  if (m >= 2) PlayFX();
}

void DuelCompleteUI::Leave(const char* sceneName) {
  // Already paid means already on the way out through the wheel.
  if (paid_) return;
  // Pays the amount as it stands, without the wheel's factor; after a win it already includes the
  // opponent's part.
  Pay(_playerMoney);
  engine().LoadScene(sceneName);
}

}  // namespace cubedig
