#pragma once
// The reward burst: a number of currency icons pop out of a point, then fly
// one after another into a counter, each arrival ticking the counter; an
// optional "+ amount" label rises and fades above the point. Icons and
// labels are pooled and never destroyed. One animator per game: the first
// registers itself, later ones remove their own object, and its root
// survives scene loads.
//
//   OldGenericRewardAnimator::Instance()->AnimateCurrency(
//       250, 8, chestRect, moneyRect, 64, true, true, [] { tick(); }, [] { done(); });
//
// Timing (seconds from the call): every icon bursts to a random point
// within `circleSize` of the origin in 0.3 s from `delay`; icon i leaves at
// delay + 0.3 + sum of max(0, 0.1 - 0.005 j) for j < i and flies for
// max(0.1, 0.7 - 0.02 i) s. The label shows at delay + 0.5, rises 200 units
// in 1 s and fades out over 2 s.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
class Label;
class RectTransform;
}  // namespace engine

namespace cubedig {

class OldGenericRewardAnimator : public engine::Component {
 public:
  struct EditorReferences {
    engine::Prefab BaseItem;  // an Image on a RectTransform
    float CircleSize = 100.0f;
    engine::Prefab BaseText;  // a Label on a RectTransform
    engine::Ref<engine::RectTransform> DefaultLayer;
    engine::Ref<engine::RectTransform> DefaultOrigin;
    engine::Ref<engine::RectTransform> CashDefaultDestination;
    engine::Ref<engine::RectTransform> GemDefaultDestination;
  };

  EditorReferences references;

  // The registered animator, or the first one in the scene.
  static OldGenericRewardAnimator* Instance();
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SetDefaultOriginPosition(engine::Vec2 position);
  void AnimateCurrency(int qty, int steps, engine::RectTransform* origin, engine::RectTransform* destination,
                       float size, bool useText, bool useCurrency, std::function<void()> tickCallback = {},
                       std::function<void()> finalCallback = {}, float delay = 0.0f,
                       engine::Transform* parent = nullptr, float circleSize = 100.0f,
                       std::shared_ptr<engine::Sprite> icon = nullptr, bool useRandomRot = false);
  // Ends every animation at once (its ticks and its end run now) and puts
  // every icon and label back.
  void Clear();

  // When icon i of an animation leaves for the counter, and how long it flies.
  static float LeaveTime(int i, float delay);
  static float FlightTime(int i);

  int playing() const { return static_cast<int>(playing_.size()); }
  int readyItems() const { return static_cast<int>(_readyItems.size()); }
  int movingItems() const { return static_cast<int>(_movingItems.size()); }

 private:
  struct Item {
    engine::Ref<engine::Image> Img;
    engine::Ref<engine::RectTransform> Tr;
  };
  struct Text {
    engine::Ref<engine::Label> Text;
    engine::Ref<engine::RectTransform> Tr;
  };
  struct Sequence {
    std::vector<Item> items;
    std::vector<engine::Vec3> burst;  // where each icon pops out to
    Text text;
    bool hasText = false;
    engine::Vec3 textStart{0.0f};
    engine::Ref<engine::RectTransform> destination;
    std::function<void()> tick, final;
    float delay = 0.0f;
    int ticked = 0;
    bool done = false;
  };
  engine::Routine Play(std::shared_ptr<Sequence> seq);
  void Finish(Sequence& seq);
  void Recycle(Sequence& seq);

  std::vector<Item> _readyItems;
  std::vector<Item> _movingItems;
  std::vector<Text> _readyTexts;
  std::vector<Text> _movingTexts;
  std::vector<std::shared_ptr<Sequence>> playing_;
};

}  // namespace cubedig
