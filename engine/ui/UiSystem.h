#pragma once
// The interface of one engine: the registry of root canvases, the layout
// pass, the per-frame draw list, the glyph atlas, and the pointer
// dispatcher with selection and text input. It lives as a service of the
// scene that survives loads, so it exists from first use to shutdown.
//
// Wiring (done by the application): the renderer's overlay source calls
// BuildDrawList(width, height) once per frame; the input layer calls
// FeedPointer for the mouse and each touch, FeedText for typed text and
// FeedKey for editing keys, and starts or stops the platform's text input
// when textInputChanged fires. Headless runs need neither: layout and hit
// testing work without any of it.

#include <map>
#include <memory>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Component;
class Graphic;
class LayoutController;
class RectMask;
class RectTransform;
class Engine;
class GameObject;
class GlyphAtlas;
class Transform;
class UiMeshBuilder;
class WorldLabel;

// One pointer's state for a frame, as the platform sees it.
struct PointerInput {
  int id = -1;              // -1 the mouse, 0.. touch fingers
  Vec2 position{0.0f};      // pixels, top-left origin, y down
  bool down = false;        // went down this frame
  bool held = false;        // is down
  bool up = false;          // went up this frame
  Vec2 wheel{0.0f};         // notches, +y away from the user
};

class UiSystem final : public SceneService {
 public:
  explicit UiSystem(Scene& scene);
  ~UiSystem() override;

  static UiSystem& Of(Engine& engine);

  // ---- canvases
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  uint64_t NextCanvasOrder() { return ++canvasOrder_; }
  // Root canvases in drawing order.
  std::vector<Canvas*> canvases() const;
  int layoutWidth() const { return width_; }
  int layoutHeight() const { return height_; }

  // ---- layout and drawing
  // Fits canvases to the screen and runs fitters and layout groups.
  void UpdateLayout(int width, int height);
  void UpdateLayout();  // at the engine's screen size
  const UiDrawList* BuildDrawList(int width, int height);
  const UiDrawList& drawList() const { return list_; }
  GlyphAtlas& atlas();
  // Glyph quads of a text label placed in the world, for the renderer's
  // label layout: pixels, y down, centred on the label's origin, rasterised
  // at its font size. Kept per label until its text, size or colour changes.
  const UiDrawList* LayoutWorldLabel(const WorldLabel& label);

  // ---- pointer
  void FeedPointer(const PointerInput& input);
  void FeedText(std::string_view utf8);
  void FeedKey(UiKey key);
  // Whether the pointer is over an element that takes it.
  bool IsPointerOverUi(int pointerId = -1) const;
  // The topmost pointer target at a point (top-left-origin pixels).
  GameObject* Raycast(Vec2 topLeftPixels);
  GameObject* RaycastScreen(Vec2 screenPoint);  // y up
  // Objects the interface keeps notes on (its component lists); ones that
  // were destroyed are forgotten within a few seconds of layouts.
  size_t trackedObjects() const { return nodes_.size(); }
  bool dispatcherEnabled() const { return dispatcherEnabled_; }
  // Switched off, the dispatcher delivers nothing; presses and drags in
  // progress are dropped so no stale click fires later.
  void SetDispatcherEnabled(bool on);
  float dragThreshold = 10.0f;  // pixels

  // ---- selection
  void Select(Component* component);
  Component* selected() const { return selected_.Get(); }
  bool textInputActive() const { return textInput_; }
  Event<bool>& textInputChanged() { return textInputChanged_; }

 private:
  struct PointerState {
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<Component> press, click, drag;
    std::vector<Ref<GameObject>> hovered;  // the hovered object and its ancestors
    Ref<GameObject> over;
  };

  // The interface components of an object, found once and kept until its
  // component list changes (dynamic casts are what the frame would
  // otherwise spend its time on).
  struct Node {
    std::shared_ptr<LifeBlock> life;
    size_t count = 0;
    const Component* last = nullptr;
    RectTransform* rect = nullptr;
    std::vector<Component*> groups;
    RectMask* mask = nullptr;
    std::vector<Graphic*> graphics;
    std::vector<std::pair<Component*, LayoutController*>> controllers;
  };
  const Node& NodeOf(GameObject& go);
  // Drops the entries of objects that no longer exist.
  void ForgetGone();

  void Layout(Transform& t, int axis);
  void Draw(Transform& t, float alpha, bool clip, UiClipRect clipRect, UiMeshBuilder& mb);
  void Hit(Transform& t, Vec2 p, bool blocks, GameObject*& hit);
  void UpdateHover(PointerState& s, GameObject* target, const PointerEventData& e);
  PointerEventData EventFor(const PointerState& s, GameObject* target) const;

  Engine& engine_;
  std::vector<Ref<Canvas>> canvases_;
  uint64_t canvasOrder_ = 0;
  int width_ = 1920, height_ = 1080;
  UiDrawList list_;
  std::unique_ptr<GlyphAtlas> atlas_;
  std::map<int, PointerState> pointers_;
  std::unordered_map<const GameObject*, Node> nodes_;
  struct WorldText {
    std::shared_ptr<LifeBlock> life;
    std::string text;
    float size = 0;
    Color color;
    UiDrawList list;
  };
  std::unordered_map<const WorldLabel*, WorldText> worldTexts_;
  uint64_t layouts_ = 0;
  bool dispatcherEnabled_ = true;
  Ref<Component> selected_;
  bool textInput_ = false;
  Event<bool> textInputChanged_;
};

}  // namespace engine
