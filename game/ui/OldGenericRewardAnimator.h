#pragma once
// The reward burst: a number of currency icons pop out of a point, then fly
// one after another into a counter, ticking it as each arrives; an optional
// "+ amount" label rises and fades above the origin. Icons and labels come
// from pools and go back to them; the pools grow to the most in use at once.
//
//   OldGenericRewardAnimator* fx = OldGenericRewardAnimator::Instance(engine);
//   fx->AnimateCurrency(250, 12, &tray, &moneyLabel, {64, 64}, true, true,
//                       [&] { label.Punch(); }, [&] { label.ShowFinal(); });
//
// The first animator registers itself; later ones remove their own object.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Label;
class RectTransform;
class Sprite;
}  // namespace engine

namespace cubedig {

struct ImageAnimationItem {
  engine::Ref<engine::Image> Img;
  engine::Ref<engine::RectTransform> Tr;
};

struct TextAnimatedItem {
  engine::Ref<engine::Label> Text;
  engine::Ref<engine::RectTransform> Tr;
};

struct EditorReferences {
  // An icon: a rectangle with an image on the template's root.
  engine::Prefab BaseItem;
  // Radius of the burst.
  float CircleSize = 100.0f;
  // A label on the template's root.
  engine::Prefab BaseText;
  // Where idle items are parked.
  engine::Ref<engine::RectTransform> DefaultLayer;
  engine::Ref<engine::RectTransform> DefaultOrigin;
  engine::Ref<engine::RectTransform> CashDefaultDestination;
  engine::Ref<engine::RectTransform> GemDefaultDestination;
};

class OldGenericRewardAnimator : public engine::Component {
 public:
  EditorReferences references;
  // Set by a scene that wants the burst heard and felt (the city: the coin
  // sound as the icons appear, a small vibration and a coin per arrival).
  std::function<void()> onBurst;
  std::function<void()> onArrival;

  // The registered animator, or the first one found in the scene.
  static OldGenericRewardAnimator* Instance(engine::Engine& engine);

  void SetDefaultOriginPosition(engine::Vec2 position);

  // qty or steps 0: nothing moves and finalCallback runs at once. A missing
  // origin or destination is the default one. Icons get `icon`, or the
  // template's sprite. Steps below 0 count as 0.
  void AnimateCurrency(int qty, int steps, engine::RectTransform* origin, engine::RectTransform* destination,
                       engine::Vec2 size, bool useText, bool useCurrency, std::function<void()> tickCallback,
                       std::function<void()> finalCallback, float delay = 0.0f, engine::Transform* parent = nullptr,
                       float circleSize = 100.0f, std::shared_ptr<engine::Sprite> icon = nullptr,
                       bool useRandomRot = false);
  // Ends every animation at once (its last steps and callbacks run) and
  // returns every item to its pool.
  void Clear();

  // When icon i (from 0) leaves for the counter, after the delay, and how
  // long it flies.
  static float LaunchTime(int i);
  static float FlightTime(int i);

  size_t readyItems() const { return _readyItems.size(); }
  size_t movingItems() const { return _movingItems.size(); }
  size_t readyTexts() const { return _readyTexts.size(); }
  size_t movingTexts() const { return _movingTexts.size(); }
  size_t playingSequences() const { return _playingSequences.size(); }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  ImageAnimationItem TakeItem();
  TextAnimatedItem TakeText();
  void Park(engine::RectTransform& tr);
  void ReturnItem(const ImageAnimationItem& item);
  void ReturnText(const TextAnimatedItem& item);

  std::deque<ImageAnimationItem> _readyItems;
  std::vector<ImageAnimationItem> _movingItems;
  std::deque<TextAnimatedItem> _readyTexts;
  std::vector<TextAnimatedItem> _movingTexts;
  std::vector<engine::Sequence> _playingSequences;
};

}  // namespace cubedig
