/*
 * Plays bursts of currency icons and a label, each burst as one timed sequence over pooled
 * objects. AnimateCurrency takes items from the ready lists, notes them in the moving lists,
 * places them hidden and schedules their steps. The sequence's completion gives the items back
 * before it tells the caller. Clear completes what is running and then sweeps up anything still
 * listed as moving.
 */
#include "game/ui/OldGenericRewardAnimator.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/EffectsRandom.h"

namespace cubedig {

namespace {

engine::Ref<OldGenericRewardAnimator>& Registered() {
  static engine::Ref<OldGenericRewardAnimator> instance;
  return instance;
}

// Puts an item at `origin`'s centre, then under `holder` where it stands.
void PlaceAt(engine::RectTransform& tr, engine::RectTransform* origin, engine::Transform& holder) {
  engine::Transform& t = tr.transform();
  // Without an origin the item keeps its present place and is only rescaled and moved under the
  // holder.
  if (origin) {
    t.SetParent(&origin->transform(), false);
    t.SetLocalPosition(engine::Vec3(0.0f));
  }
  t.SetLocalScale(engine::Vec3(1.0f));
  t.SetParent(&holder, true);
}

template <typename Item>
void Drop(std::vector<Item>& list, const Item& item) {
  // Items are matched by rectangle. One whose rectangle is gone compares as null, so it takes out
  // the other entries that lost theirs too.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Item& i) { return i.Tr.Get() == item.Tr.Get(); }),
             list.end());
}

}  // namespace

OldGenericRewardAnimator* OldGenericRewardAnimator::Instance(engine::Engine& engine) {
  // The search serves callers that come before any animator's Awake has registered it.
  if (OldGenericRewardAnimator* a = Registered().Get()) return a;
  return engine.FindObjectOfType<OldGenericRewardAnimator>();
}

void OldGenericRewardAnimator::Awake() {
  engine::Ref<OldGenericRewardAnimator>& instance = Registered();
  // The first animator stays registered; a later one returns before it can take the place.
  if (instance && instance.Get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
  if (!transform().parent()) engine().DontDestroyOnLoad(gameObject());
}

void OldGenericRewardAnimator::OnDisable() { Clear(); }

void OldGenericRewardAnimator::OnDestroy() {
  // The callbacks in these sequences hold `this`, so they are stopped before the animator goes.
  for (engine::Sequence& s : _playingSequences) s.Kill();
  _playingSequences.clear();
  // A duplicate removed by Awake also comes through here and must not wipe the first one's
  // registration.
  if (Registered().Get() == this) Registered() = nullptr;
}

void OldGenericRewardAnimator::SetDefaultOriginPosition(engine::Vec2 position) {
  if (engine::RectTransform* origin = references.DefaultOrigin.Get()) origin->SetAnchoredPosition(position);
}

// The gaps between launches shrink from 0.1 s by 0.005 s each: icons 0 to 3 leave at 0.3, 0.4,
// 0.495 and 0.585 s. From icon 20 on the gap is zero, so the rest leave together at about 1.35 s.
float OldGenericRewardAnimator::LaunchTime(int i) {
  float s = 0.0f;
  for (int j = 0; j < i; ++j) s += std::max(0.0f, 0.1f - 0.005f * static_cast<float>(j));
  return 0.3f + s;
}

// Later icons fly faster, down to 0.1 s from icon 30 on, so landings can go out of order: icon 20
// lands at 1.65 s, icon 17 at 1.68 s.
float OldGenericRewardAnimator::FlightTime(int i) { return std::max(0.1f, 0.7f - 0.02f * static_cast<float>(i)); }

void OldGenericRewardAnimator::Park(engine::RectTransform& tr) {
  engine::RectTransform* layer = references.DefaultLayer.Get();
  tr.transform().SetParent(layer ? &layer->transform() : &transform(), true);
  tr.gameObject().SetActive(false);
}

// Pooled items that lost their image or rectangle are thrown away on the way to a usable one. The
// result can be empty when there is no prefab to build from, so callers must test both fields.
ImageAnimationItem OldGenericRewardAnimator::TakeItem() {
  while (!_readyItems.empty()) {
    ImageAnimationItem item = _readyItems.front();
    _readyItems.pop_front();
    if (item.Img && item.Tr) return item;
  }
  ImageAnimationItem item;
  if (!references.BaseItem.build) return item;
  engine::GameObject& go = engine().Instantiate(references.BaseItem, &transform());
  go.transform().SetLocalScale(engine::Vec3(1.0f));
  item.Img = go.GetComponent<engine::Image>();
  item.Tr = go.GetComponent<engine::RectTransform>();
  return item;
}

TextAnimatedItem OldGenericRewardAnimator::TakeText() {
  while (!_readyTexts.empty()) {
    TextAnimatedItem item = _readyTexts.front();
    _readyTexts.pop_front();
    if (item.Text && item.Tr) return item;
  }
  TextAnimatedItem item;
  if (!references.BaseText.build) return item;
  engine::GameObject& go = engine().Instantiate(references.BaseText, &transform());
  item.Text = go.GetComponent<engine::Label>();
  item.Tr = go.GetComponent<engine::RectTransform>();
  return item;
}

// The item leaves the moving list even when its rectangle is gone, but only one that still has its
// rectangle goes back to the pool.
void OldGenericRewardAnimator::ReturnItem(const ImageAnimationItem& item) {
  Drop(_movingItems, item);
  if (!item.Tr) return;
  Park(*item.Tr);
  _readyItems.push_back(item);
}

void OldGenericRewardAnimator::ReturnText(const TextAnimatedItem& item) {
  Drop(_movingTexts, item);
  if (!item.Tr) return;
  Park(*item.Tr);
  _readyTexts.push_back(item);
}

void OldGenericRewardAnimator::AnimateCurrency(int qty, int steps, engine::RectTransform* origin,
                                               engine::RectTransform* destination, engine::Vec2 size, bool useText,
                                               bool useCurrency, std::function<void()> tickCallback,
                                               std::function<void()> finalCallback, float delay,
                                               engine::Transform* parent, float circleSize,
                                               std::shared_ptr<engine::Sprite> icon, bool useRandomRot) {
  // `steps` is the number of icons and `qty` only the label's figure. When either leaves nothing
  // to show, the end callback runs before this call returns and no burst is announced.
  steps = std::max(0, steps);
  if (qty == 0 || steps == 0) {
    if (finalCallback) finalCallback();
    return;
  }
  if (!origin) origin = references.DefaultOrigin.Get();
  if (!destination) destination = references.CashDefaultDestination.Get();
  if (onBurst) onBurst();
  references.CircleSize = circleSize;
  engine::Transform& holder = parent ? *parent : transform();
  engine::Random& random = EffectsRandom();

  std::vector<ImageAnimationItem> icons;
  if (useCurrency) {
    for (int i = 0; i < steps; ++i) {
      ImageAnimationItem item = TakeItem();
      // Fewer icons than `steps` may result; ticks follow the icons really taken, so they can be
      // fewer too.
      if (!item.Img || !item.Tr) break;
      icons.push_back(item);
      _movingItems.push_back(item);
      item.Tr->SetSizeDelta(size);
      PlaceAt(*item.Tr, origin, holder);
      item.Img->SetSprite(icon ? icon : references.BaseItem.build ? item.Img->sprite() : nullptr);
      item.Tr->transform().SetLocalEulerAngles({0.0f, 0.0f, useRandomRot ? random.Range(0.0f, 360.0f) : 0.0f});
      // Hidden until the sequence reaches `delay`; its position is already set for the tweens
      // below.
      item.Tr->gameObject().SetActive(false);
    }
  }
  TextAnimatedItem label;
  if (useText) {
    label = TakeText();
    if (label.Text && label.Tr) {
      PlaceAt(*label.Tr, origin, holder);
      label.Tr->SetAnchoredPosition(label.Tr->anchoredPosition() + engine::Vec2(0.0f, 100.0f));
      label.Text->SetText("+ " + std::to_string(qty));
      label.Tr->gameObject().SetActive(false);
      _movingTexts.push_back(label);
    } else {
      // Emptied, so that testing `label.Tr` alone is enough from here on.
      label = {};
    }
  }

  engine::Sequence seq = engine::Tweens::NewSequence(engine());
  seq.SetLink(*this);
  // Keeps the end callback from coming at once when there are no icons to wait for.
  if (icons.empty()) seq.AppendInterval(1.0f);
  if (label.Tr) {
    engine::RectTransform& tr = *label.Tr;
    engine::Label& text = *label.Text;
    const float at = delay + 0.5f;
    seq.InsertCallback(at, [label] {
      if (!label.Tr || !label.Text) return;
      // A reused label was faded to 0 by its last run.
      label.Text->SetAlpha(1.0f);
      label.Tr->gameObject().SetActive(true);
    });
    seq.Insert(at, engine::Tweens::AnchorPosY(tr, tr.anchoredPosition().y + 200.0f, 1.0f));
    seq.Insert(at, engine::Tweens::Fade(text, 0.0f, 2.0f));
  }
  // Read once, in world space: a counter that moves after this call is not followed.
  const engine::Vec3 target = destination ? destination->transform().position() : transform().position();
  for (size_t n = 0; n < icons.size(); ++n) {
    const int i = static_cast<int>(n);
    engine::RectTransform& tr = *icons[n].Tr;
    const engine::Vec2 offset = random.InsideUnitCircle() * references.CircleSize;
    // The icon may be gone when a callback runs, so each one tests this reference first.
    const engine::Ref<engine::RectTransform> ref = icons[n].Tr;
    seq.InsertCallback(delay, [ref] {
      if (ref) ref->gameObject().SetActive(true);
    });
    seq.Insert(delay, engine::Tweens::AnchorPos(tr, tr.anchoredPosition() + offset, 0.3f).SetEase(engine::Ease::OutQuad));
    // The burst lasts 0.3 s, the same as LaunchTime(0), so no icon is pulled by both tweens at
    // once. With a delay of 0.5, icon 1 bursts from 0.5 to 0.8, leaves at 0.9 and lands 0.68 s
    // later, at 1.58.
    const float leave = delay + LaunchTime(i);
    const float flight = FlightTime(i);
    seq.Insert(leave, engine::Tweens::Move(tr.transform(), target, flight).SetEase(engine::Ease::OutQuad));
    seq.InsertCallback(leave + flight, [this, ref, tickCallback] {
      // Only hidden here; it returns to the pool with the others when the whole sequence ends.
      if (ref) ref->gameObject().SetActive(false);
      if (tickCallback) tickCallback();
      if (onArrival) onArrival();
    });
  }
  _playingSequences.push_back(seq);
  // Weak: the sequence holds this callback, which must not hold it back.
  const std::weak_ptr<engine::TweenCore> core = seq.core();
  // The end callback comes last, so a new animation started from it finds these items back in the
  // pool.
  seq.OnComplete([this, icons, label, core, finalCallback] {
    for (const ImageAnimationItem& item : icons) ReturnItem(item);
    const std::shared_ptr<engine::TweenCore> self = core.lock();
    _playingSequences.erase(std::remove_if(_playingSequences.begin(), _playingSequences.end(),
                                           [&](const engine::Sequence& s) { return s.core() == self || !s.IsActive(); }),
                            _playingSequences.end());
    if (label.Tr) ReturnText(label);
    if (finalCallback) finalCallback();
  });
}

void OldGenericRewardAnimator::Clear() {
  // Completing a sequence runs its last steps, which return its items and
  // remove it from the list: walk a copy.
  const std::vector<engine::Sequence> playing = _playingSequences;
  for (engine::Sequence s : playing) s.Complete();
  _playingSequences.clear();
  // Completed sequences have already taken their items off this list; what remains has no sequence
  // left to return it.
  const std::vector<ImageAnimationItem> moving = _movingItems;
  _movingItems.clear();
  for (const ImageAnimationItem& item : moving) {
    if (!item.Tr) continue;
    item.Tr->transform().SetLocalScale(engine::Vec3(1.0f));
    if (item.Img) item.Img->SetSprite(nullptr);
    Park(*item.Tr);
    _readyItems.push_back(item);
  }
  const std::vector<TextAnimatedItem> texts = _movingTexts;
  _movingTexts.clear();
  for (const TextAnimatedItem& item : texts) {
    if (!item.Tr) continue;
    item.Tr->transform().SetLocalScale(engine::Vec3(1.0f));
    Park(*item.Tr);
    _readyTexts.push_back(item);
  }
}

}  // namespace cubedig
