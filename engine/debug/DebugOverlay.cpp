/*
 * Keeps the overlay's model: its rows, its visibility, the queued clicks and the recent frame
 * times. A click on the drawn panel is queued, and the next BeginFrame hands it to Press, the same
 * entry that scripted presses use. Press finds the row by name, raises the pressed event and then
 * runs the row's callback. The canvas holding the rows is made on the first show and kept while
 * hidden, so Press fails until then.
 */
#include "engine/debug/DebugOverlay.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

// Defined in ImGuiLayer.cpp: opens ImGui over the renderer's window and
// makes it the renderer's top layer. Null without a GL window.
std::shared_ptr<DebugOverlay::Layer> OpenImGuiLayer(Engine& engine, DebugOverlay& overlay);

std::shared_ptr<DebugRow> DebugRows::Add(std::string name) {
  auto row = std::make_shared<DebugRow>();
  row->name = std::move(name);
  rows_.push_back(row);
  return row;
}

void DebugRows::Remove(const DebugRow* row) {
  rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [row](const auto& r) { return r.get() == row; }),
              rows_.end());
}

DebugRow* DebugRows::Find(std::string_view name) const {
  for (const auto& r : rows_)
    if (r->name == name) return r.get();
  return nullptr;
}

DebugOverlay* DebugOverlay::Install(Engine& engine, const DebugOverlayOptions& options) {
  auto& overlay = engine.AddSystem<DebugOverlay>(options);
  // Only a weak reference is kept, so the layer lives as long as the renderer holds it. A null
  // result leaves draws() false and the model working.
  overlay.layer_ = OpenImGuiLayer(engine, overlay);
  if (options.startVisible) overlay.SetVisible(true);
  return &overlay;
}

DebugOverlay::DebugOverlay(const DebugOverlayOptions& options)
    : options_(options), self_(this, [](DebugOverlay*) {}) {
  frameTimes_.reserve(kFrameHistory);
}

// Expires the handles before any member is destroyed.
DebugOverlay::~DebugOverlay() { self_.reset(); }

void DebugOverlay::SetVisible(bool visible) {
  // Built before the event is raised, so a subscriber can add its rows at once.
  if (visible && !canvas_) canvas_ = std::make_unique<DebugCanvas>();
  if (visible == visible_) return;
  visible_ = visible;
  shownOrHidden.Invoke(visible_);
}

bool DebugOverlay::Press(std::string_view rowName, std::string_view button, std::string* why) {
  auto fail = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (!canvas_) return fail("the debug panel was never shown, so it has no rows");
  DebugRows& rows = *canvas_->accessButton()->parent();
  DebugRow* row = rows.Find(rowName);
  if (!row) {
    std::string names;
    for (const auto& r : rows.all()) names += (names.empty() ? "" : ", ") + r->name;
    return fail("no debug row \"" + std::string(rowName) + "\" (rows: " + (names.empty() ? "none" : names) + ")");
  }
  if (row->isSwitch()) {
    if (button != "on" && button != "off")
      return fail("\"" + row->name + "\" is a switch: on or off, not \"" + std::string(button) + "\"");
    // Copied because a subscriber may remove the row, and its name with it, before the second
    // lookup.
    const std::string rowName = row->name;
    const bool on = button == "on";
    pressed.Invoke(rowName, on ? "on" : "off");
    // The notification may have changed the rows; look the row up again.
    if (DebugRow* again = rows.Find(rowName); again && again->onSwitch) again->onSwitch(on);
    return true;
  }
  for (const DebugButton& b : row->buttons)
    if (b.name == button || (button.empty() && row->buttons.size() == 1)) {
      // Copied: the click may remove the row (a reload destroys its scene).
      const auto onClick = b.onClick;
      // Passes the button's own name, so subscribers get it even when the caller left the button
      // empty.
      pressed.Invoke(row->name, b.name);
      if (onClick) onClick();
      return true;
    }
  std::string names;
  for (const DebugButton& b : row->buttons) names += (names.empty() ? "" : ", ") + b.name;
  return fail("row \"" + row->name + "\" has no button \"" + std::string(button) + "\" (buttons: " +
              (names.empty() ? "none" : names) + ")");
}

void DebugOverlay::BeginFrame(Engine&) {
  // Taken out of the queue first: a callback may queue another click, which would otherwise grow
  // the vector during the loop. Such a click waits for the next frame.
  auto clicks = std::move(clicks_);
  clicks_.clear();
  for (const auto& [row, button] : clicks) {
    std::string why;
    if (!Press(row, button, &why)) Log::Warning("Debug panel: " + why);
  }
}

void DebugOverlay::EndFrame(Engine& engine) {
  // Headless frames all last the chosen frame time; a window's are real.
  float ms = static_cast<float>(engine.time().UnscaledDeltaTime() * 1000.0);
  if (auto* r = engine.GetSystem<Renderer>(); r && r->drawsPixels() && r->stats().frameIntervalMs > 0.0)
    ms = static_cast<float>(r->stats().frameIntervalMs);
  // Drops the oldest time once 240 are held, which keeps the record in order for the graph.
  if (frameTimes_.size() == kFrameHistory) frameTimes_.erase(frameTimes_.begin());
  frameTimes_.push_back(ms);
}

}  // namespace engine
