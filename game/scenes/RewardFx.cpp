/*
 * Builds the canvas, the two anchor rectangles and the two item templates that the reward animator
 * works with, then hands them over through the animator's references. The building is done when no
 * instance is found; otherwise the existing one is returned, so callers can ask for it freely and
 * share one burst.
 */
#include "game/scenes/RewardFx.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/excavator/FuelSellArt.h"
#include "game/scenes/SceneKit.h"
#include "game/ui/OldGenericRewardAnimator.h"

namespace cubedig {

OldGenericRewardAnimator& SharedRewardAnimator(engine::Engine& e) {
  // Found again on every scene load: it lives in the scene that survives.
  if (OldGenericRewardAnimator* burst = OldGenericRewardAnimator::Instance(e)) return *burst;
  // Order 70 draws this canvas above those with a lower sorting order, such as SceneKit's default
  // of 0.
  engine::GameObject& root = SceneKit::Canvas(e, "RewardAnimator", 70);
  engine::GameObject& layer = SceneKit::Stretch(e, "Idle", root.transform());
  // A small rectangle at the centre of the canvas, used when no other origin applies.
  engine::GameObject& origin =
      SceneKit::Node(e, "Origin", root.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto& a = root.AddComponent<OldGenericRewardAnimator>();
  a.references.DefaultLayer = layer.GetComponent<engine::RectTransform>();
  a.references.DefaultOrigin = origin.GetComponent<engine::RectTransform>();
  // The prefab holds a builder function, not a finished object. It captures nothing, so it stays
  // valid after this call returns.
  a.references.BaseItem = engine::Prefab{"RewardIcon", [](engine::GameObject& go) {
                                           go.AddComponent<engine::RectTransform>().SetSizeDelta({64, 64});
                                           auto& image = go.AddComponent<engine::Image>();
                                           image.SetSprite(FuelSellArt::CoinIcon());
                                           // Icons must not catch the pointer, or they would block
                                           // the buttons beneath them.
                                           image.raycastTarget = false;
                                         }};
  a.references.BaseText = engine::Prefab{"RewardText", [](engine::GameObject& go) {
                                           go.AddComponent<engine::RectTransform>().SetSizeDelta({400, 80});
                                           auto& l = go.AddComponent<engine::Label>();
                                           l.SetFontSize(52);
                                           l.SetAlignment(engine::TextAlignment::Center);
                                           l.SetColor(engine::Color(1.0f, 0.86f, 0.25f));
                                           l.SetBold(true);
                                           l.SetWordWrapping(false);
                                           l.raycastTarget = false;
                                         }};
  return a;
}

}  // namespace cubedig
