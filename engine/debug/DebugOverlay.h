#pragma once
// The developer's overlay: a panel drawn over the game (Dear ImGui) with
// the frame statistics the renderer and the physics keep, and rows of
// buttons and switches that game code hangs under its access button (the
// "Cheats" heading). F1 or `SetVisible` shows and hides it.
//
// The panel is a model first and pixels second: rows, their labels and
// their buttons exist whether or not anything is drawn, so a headless
// scenario presses a row's button exactly as a click on the drawn panel
// does. Only a windowed run with a GL window draws it.
//
//   auto* overlay = DebugOverlay::Install(engine, {.toggleKey = true});
//   overlay->shownOrHidden.Subscribe([](bool shown) { ... });
//   overlay->SetVisible(true);                 // builds the canvas once
//   DebugRows* rows = overlay->canvas()->accessButton()->parent();
//   auto row = rows->Add("Level");
//   row->text = "Level 3";
//   row->buttons.push_back({"+1", [] { ... }});
//   overlay->Press("Level", "+1");             // what a click does

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

struct DebugButton {
  std::string name;
  std::function<void()> onClick;
};

// One row: a label, then its buttons; a row with `onSwitch` is a switch
// (a check box showing `switchState()`).
struct DebugRow {
  std::string name;
  std::string text;
  std::vector<DebugButton> buttons;
  std::function<bool()> switchState;
  std::function<void(bool)> onSwitch;
  bool isSwitch() const { return static_cast<bool>(onSwitch); }
};

// The rows under the access button, in the order they were added. Rows are
// shared: whoever added one keeps it (and may remove it) however long the
// overlay lives, and a row outliving the overlay is only a stale record.
class DebugRows {
 public:
  std::shared_ptr<DebugRow> Add(std::string name);
  void Remove(const DebugRow* row);
  // The first row of that name, or null.
  DebugRow* Find(std::string_view name) const;
  const std::vector<std::shared_ptr<DebugRow>>& all() const { return rows_; }

 private:
  std::vector<std::shared_ptr<DebugRow>> rows_;
};

// The heading that opens the rows.
class DebugAccessButton {
 public:
  explicit DebugAccessButton(std::string label) : label_(std::move(label)) {}
  const std::string& label() const { return label_; }
  DebugRows* parent() { return &rows_; }

 private:
  std::string label_;
  DebugRows rows_;
};

class DebugCanvas {
 public:
  DebugAccessButton* accessButton() { return &access_; }

 private:
  DebugAccessButton access_{"Cheats"};
};

struct DebugOverlayOptions {
  // F1 shows and hides the panel (developer builds, or `--debug`).
  bool toggleKey = true;
  bool startVisible = false;
};

class DebugOverlay final : public EngineSystem {
 public:
  // Adds the overlay to the engine. With a GL window it draws (the renderer
  // must be installed first); otherwise it is the model only.
  static DebugOverlay* Install(Engine& engine, const DebugOverlayOptions& options = {});
  explicit DebugOverlay(const DebugOverlayOptions& options);
  ~DebugOverlay() override;

  // A handle that reads null once the overlay is gone.
  std::weak_ptr<DebugOverlay> handle() const { return self_; }

  // Raised with the new visibility each time the panel is shown or hidden.
  Event<bool> shownOrHidden;
  // Raised with the row and button names before a press acts (a replay
  // records the panel's clicks from here).
  Event<const std::string&, const std::string&> pressed;

  bool visible() const { return visible_; }
  // Showing builds the canvas the first time.
  void SetVisible(bool visible);
  void Toggle() { SetVisible(!visible_); }
  bool toggleKey() const { return options_.toggleKey; }
  // Null until the panel was first shown.
  DebugCanvas* canvas() const { return canvas_.get(); }
  // Whether the panel reaches the screen (a GL window and ImGui are up).
  bool draws() const { return static_cast<bool>(layer_.lock()); }

  // What a click on the drawn panel does, by row and button name; for a
  // switch row the button is "on" or "off"; an empty button presses a row's
  // only button. False with the reason in `why`.
  bool Press(std::string_view row, std::string_view button, std::string* why = nullptr);

  // The rolling record of frame times the graph shows, oldest first.
  const std::vector<float>& frameTimes() const { return frameTimes_; }
  static constexpr size_t kFrameHistory = 240;

  // Clicks on the drawn panel are taken while the frame is drawn and acted
  // on at the start of the next one, where game code may change anything.
  void QueueClick(std::string row, std::string button) { clicks_.emplace_back(std::move(row), std::move(button)); }

  void Attached(Engine& engine) override { engine_ = &engine; }
  void BeginFrame(Engine& engine) override;
  void EndFrame(Engine& engine) override;

  struct Layer;

 private:
  std::vector<std::pair<std::string, std::string>> clicks_;
  DebugOverlayOptions options_;
  Engine* engine_ = nullptr;
  bool visible_ = false;
  std::unique_ptr<DebugCanvas> canvas_;
  std::vector<float> frameTimes_;
  std::shared_ptr<DebugOverlay> self_;
  // Owned by the renderer's top layer, so its GL objects go with the GL
  // context; the overlay only looks.
  std::weak_ptr<Layer> layer_;
};

}  // namespace engine
