#pragma once
// A headless engine with one interface and helpers to build rectangles and
// drive the pointer as the platform would.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;

class UiFixture : public ::testing::Test {
 protected:
  Engine engine;
  UiSystem& ui = UiSystem::Of(engine);

  GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject& go = engine.CreateGameObject(name);
    go.AddComponent<RectTransform>();
    Canvas& c = go.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    ui.UpdateLayout();
    return go;
  }
  // A rectangle anchored and pivoted at its parent's centre by default.
  GameObject& MakeRect(const std::string& name, GameObject& parent, Vec2 pos, Vec2 size, Vec2 anchorMin = Vec2(0.5f),
                       Vec2 anchorMax = Vec2(0.5f), Vec2 pivot = Vec2(0.5f)) {
    GameObject& go = engine.CreateGameObject(name, &parent.transform());
    RectTransform& rt = go.AddComponent<RectTransform>();
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return go;
  }
  Image& MakeImage(const std::string& name, GameObject& parent, Vec2 pos, Vec2 size) {
    return MakeRect(name, parent, pos, size).AddComponent<Image>();
  }

  // Pointer in top-left-origin pixels, as the platform reports it.
  void Down(Vec2 p, int id = -1) { ui.FeedPointer({id, p, true, true, false, {}}); }
  void Drag(Vec2 p, int id = -1) { ui.FeedPointer({id, p, false, true, false, {}}); }
  void Up(Vec2 p, int id = -1) { ui.FeedPointer({id, p, false, false, true, {}}); }
  void Hover(Vec2 p) { ui.FeedPointer({-1, p, false, false, false, {}}); }
  void Wheel(Vec2 p, float notches) { ui.FeedPointer({-1, p, false, false, false, {0.0f, notches}}); }
  void Click(Vec2 p, int id = -1) {
    Down(p, id);
    Up(p, id);
  }
  // The screen point (top-left origin) of a canvas-space position measured
  // from the screen centre, y up, with no scaler.
  static Vec2 FromCenter(float x, float y) { return {960.0f + x, 540.0f - y}; }
};

}  // namespace uitest
