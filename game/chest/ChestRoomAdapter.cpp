/*
 * Runs a visit to the chest room from Show to Hide. Show shuffles the rewards into _rewardsLeft
 * and opens the view. NextReward only looks at the front entry, while CollectReward credits and
 * removes it, so a caller has to look before it collects. Hide clears the panel and passes control
 * to the stored continuation. Controller input is turned into presses of the same buttons a
 * pointer uses, so both take one path, and shown_ keeps late clicks and a second Hide from doing
 * anything.
 */
#include "game/chest/ChestRoomAdapter.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/UIAudio.h"
#include "game/chest/Chest.h"
#include "game/chest/ChestArea.h"
#include "game/chest/ChestRoomRewardsController.h"
#include "game/chest/ChestRoomView.h"
#include "game/chest/KeyArea.h"
#include "game/economy/UIManager.h"
#include "game/excavator/InputController.h"
#include "game/run/RunState.h"

namespace cubedig {

namespace {
engine::Ref<ChestRoomAdapter>& KeptRef() {
  static engine::Ref<ChestRoomAdapter> kept;
  return kept;
}

void SetShown(engine::Button* b, bool shown) {
  if (b) b->gameObject().SetActive(shown);
}
}  // namespace

ChestRoomAdapter* ChestRoomAdapter::Kept() {
  // A room about to be destroyed no longer counts, so a new one can take its place.
  ChestRoomAdapter* a = KeptRef().Get();
  return a && !a->IsDestroyPending() && !a->gameObject().IsDestroyPending() ? a : nullptr;
}

void ChestRoomAdapter::Awake() {
  if (ChestRoomAdapter* kept = Kept(); kept && kept != this) {
    // A copy leaves before it registers itself or adds listeners, so the kept room is untouched.
    engine().Destroy(&gameObject());
    return;
  }
  KeptRef() = this;
  // The topmost parent is the one kept, because a room under a parent that goes with its scene
  // would go too.
  engine::GameObject* root = &gameObject();
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  engine().DontDestroyOnLoad(*root);

  engine::Ref<ChestRoomAdapter> self(this);
  if (engine::Button* b = rvButton.Get())
    b->onClick.AddListener([self] {
      if (self) self->OnRVClicked();
    });
  if (engine::Button* b = noThanksButton.Get())
    b->onClick.AddListener([self] {
      if (self) self->OnNoThanksClicked();
    });
  if (engine::CanvasGroup* g = canvasGroup.Get()) {
    g->SetAlpha(0.0f);
    g->interactable = false;
    g->blocksRaycasts = false;
  }
  gameObject().SetActive(false);
}

void ChestRoomAdapter::OnDestroy() {
  // A discarded copy comes through here as well and must not clear the reference to the kept room.
  if (KeptRef().Get() == this) KeptRef() = nullptr;
}

void ChestRoomAdapter::Show(std::function<void()> onClose) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowMainUI();
  _callback = std::move(onClose);

  _bestReward = defaultBestReward;
  _rewardsLeft = rewards ? rewards->GetRewards() : std::vector<RewardInfo>{};
  _rewardsLeft.push_back(_bestReward);
  // A uniform shuffle: every order of the visit's rewards is as likely.
  for (size_t i = _rewardsLeft.size(); i > 1; --i) {
    const int j = random().Range(0, static_cast<int>(i));
    std::swap(_rewardsLeft[i - 1], _rewardsLeft[static_cast<size_t>(j)]);
  }

  shown_ = true;
  focus_ = 0;
  // The press that led here (the result panel's continue) is not a choice.
  shownFrame_ = time().FrameCount();
  gameObject().SetActive(true);
  if (engine::CanvasGroup* g = canvasGroup.Get()) {
    g->interactable = true;
    g->blocksRaycasts = true;
  }
  StopCoroutine(fade_);
  fade_ = StartCoroutine(FadeIn());
  HideButtons();
  if (ChestRoomView* view = chestRoomView.Get()) view->Open(_bestReward);
}

engine::Routine ChestRoomAdapter::FadeIn() {
  engine::CanvasGroup* g = canvasGroup.Get();
  if (!g) co_return;
  // Starts from the current alpha so a panel already partly visible does not jump: from 0.4, half
  // the time gives 0.7.
  const float from = g->alpha();
  float t = 0.0f;
  while (t < kFadeSeconds) {
    co_await engine::Wait::Frame();
    t += time().UnscaledDeltaTime();
    // Looked up again after each wait, since the group may be gone by then. The min holds the last
    // step at full alpha when a frame overshoots the fade time.
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(from + (1.0f - from) * std::min(1.0f, t / kFadeSeconds));
  }
}

void ChestRoomAdapter::Hide() {
  if (!shown_) return;
  shown_ = false;
  StopCoroutine(fade_);
  StopCoroutine(noThanks_);
  if (engine::CanvasGroup* g = canvasGroup.Get()) {
    g->SetAlpha(0.0f);
    g->interactable = false;
    g->blocksRaycasts = false;
  }
  gameObject().SetActive(false);
  // Taken out first: the continuation may lead back here (or close twice).
  std::function<void()> next = std::move(_callback);
  _callback = nullptr;
  if (next) next();
  if (UIManager* ui = UIManager::Instance()) ui->HideMainUI();
}

void ChestRoomAdapter::Update() {
  ChestRoomView* view = chestRoomView.Get();
  ChestArea* area = view ? view->chestArea.Get() : nullptr;
  if (!shown_ || !area) return;
  std::vector<Chest*> chests;
  for (const auto& ref : area->chests)
    if (Chest* c = ref.Get(); c && c->gameObject().activeSelf()) chests.push_back(c);
  if (chests.empty()) return;
  const int n = static_cast<int>(chests.size());
  // The number of active chests can differ between visits, so an old focus could lie past the end.
  focus_ = std::clamp(focus_, 0, n - 1);
  InputController* input = InputController::Instance();
  const bool buttonsUp = rvButton && rvButton->gameObject().activeInHierarchy();
  if (input && shownFrame_ != time().FrameCount()) {
    if (buttonsUp) {
      if (input->Action() || input->X()) {
        rvButton->Press();
      } else if (input->Back() && noThanksButton && noThanksButton->gameObject().activeInHierarchy()) {
        noThanksButton->Press();
        // Leaving runs the continuation, which may change anything, so the chests gathered above
        // are not used again this frame.
        return;
      }
    } else {
      // Moves skip the chests already open, row by row in a grid of three.
      auto step = [&](int delta) {
        for (int k = 1; k <= n; ++k) {
          const int at = ((focus_ + delta * k) % n + n) % n;
          if (chests[static_cast<size_t>(at)]->IsAvailable()) {
            focus_ = at;
            return;
          }
        }
      };
      // With nine chests, right from 8 wraps to 0 and left from 0 to 8; the extra `+ n` in step is
      // there because % keeps the minus sign. Down from 7 tries 1, then 4, so it stays in its
      // column. The last try lands on the starting chest, and with none available the focus stays
      // put.
      if (input->Right()) step(1);
      else if (input->Left()) step(-1);
      else if (input->Down()) step(3);
      else if (input->Up()) step(-3);
      // The focused chest may have been opened since the last frame, so the focus moves on to the
      // next closed one. When all are open it stays, and the check for an interactable button
      // blocks the press.
      if (!chests[static_cast<size_t>(focus_)]->IsAvailable()) step(1);
      engine::Button* b = chests[static_cast<size_t>(focus_)]->_button.Get();
      if (input->Action() && b && b->IsInteractable()) b->Press();
    }
  }
  // buttonsUp was read before the input was handled, so after taking more keys the focus frame
  // returns on the next frame.
  const bool choosing = !buttonsUp && view->keyArea && view->keyArea->AnyLit();
  for (int i = 0; i < n; ++i) {
    Chest* c = chests[static_cast<size_t>(i)];
    c->SetFocused(choosing && i == focus_ && c->IsAvailable());
  }
}

void ChestRoomAdapter::OnRVClicked() {
  if (!shown_) return;
  // A wait still running would bring "no thanks" up over the freshly lit keys.
  StopCoroutine(noThanks_);
  HideButtons();
  if (ChestRoomView* view = chestRoomView.Get())
    if (view->keyArea) view->keyArea->SetKeys(view->keysMax);
}

void ChestRoomAdapter::OnNoThanksClicked() { Hide(); }

RewardInfo ChestRoomAdapter::NextReward() const { return _rewardsLeft.empty() ? RewardInfo{} : _rewardsLeft.front(); }

void ChestRoomAdapter::CollectReward() {
  if (!_rewardsLeft.empty()) {
    // Credited and removed before the view hears of the opening, so whatever the view does next
    // already finds the following reward in front.
    CreditReward(engine().activeScene(), _rewardsLeft.front());
    _rewardsLeft.erase(_rewardsLeft.begin());
  }
  if (ChestRoomView* view = chestRoomView.Get()) view->ChestHasOpened();
  StartCoroutine(BigGemSoundLater());
}

engine::Routine ChestRoomAdapter::BigGemSoundLater() {
  co_await engine::Wait::Seconds(kBigGemSoundDelay);
  PlayFeedback(bigGemSound);
}

void ChestRoomAdapter::ShowButtons() {
  SetShown(rvButton.Get(), true);
  // Calling this again restarts the wait instead of running two side by side.
  StopCoroutine(noThanks_);
  noThanks_ = StartCoroutine(NoThanksLater());
}

engine::Routine ChestRoomAdapter::NoThanksLater() {
  co_await engine::Wait::Seconds(kNoThanksDelay);
  SetShown(noThanksButton.Get(), true);
}

void ChestRoomAdapter::HideButtons() {
  SetShown(rvButton.Get(), false);
  SetShown(noThanksButton.Get(), false);
}

void ChestRoomAdapter::PlayFeedback(const engine::AudioClipPtr& clip) {
  if (!clip) return;
  // The sound switch of the scene showing the room.
  UIAudio* ui = RunState::Of(engine().activeScene()).UIAudio.Get();
  // Only a UIAudio that is switched off silences the room; a scene without one still plays the
  // sound.
  if (ui && !ui->canPlay) return;
  if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

}  // namespace cubedig
