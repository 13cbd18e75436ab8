/*
 * Each frame turns the mouse and then the controller's cursor into strokes on one paint canvas.
 * For both, the press decides what the whole hold does, and strokes are ended at press and release
 * so that separate ones don't join. Both paint through PaintAt, which takes screen points counted
 * from the top left. Pen colour arrives by the swatches' event, while pen width is set by direct
 * call.
 */
#include "game/drawing/DrawingCanvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Listen.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/drawing/ColorButton.h"

namespace cubedig {

namespace {
// The UI pointer the controller's cursor speaks as, clear of the mouse (-1)
// and of touch fingers (0 up).
constexpr int kPadPointer = 90;
}  // namespace

// Made with the object and not in Awake or Start, so the pen setters and canvas() work whatever
// order the components start in.
DrawingCanvas::DrawingCanvas() : canvas_(std::make_unique<engine::PaintCanvas>(kSize, kSize)) {}

void DrawingCanvas::ResetCanvas() { canvas_->Reset(); }
void DrawingCanvas::SetPenWidth(int pixels) { canvas_->SetPenWidth(pixels); }
void DrawingCanvas::SetPenColor(engine::Color c) { canvas_->SetPenColor(c); }

void DrawingCanvas::Awake() {
  engine::Listen(ColorButton::OnColorButtonClicked, *this, [this](engine::Color c) { SetPenColor(c); });
}

void DrawingCanvas::Start() {
  ResetCanvas();
  const engine::Screen& screen = engine().screen();
  cursorPos_ = {0.5f * static_cast<float>(screen.width()), 0.5f * static_cast<float>(screen.height())};
  if (cursor) cursor->gameObject().SetActive(false);
}

// The camera call takes y counted from the bottom, so the point is flipped first: on a screen 1080
// high, y = 100 becomes 980. When the point can't be mapped the stroke ends, so the next good
// point starts afresh.
bool DrawingCanvas::PaintAt(engine::Vec2 topLeft) {
  if (!camera || !quad) return false;
  const float h = static_cast<float>(engine().screen().height());
  engine::Vec2 pixel;
  // Outside the canvas the stroke goes on, clipped at the edges: a fast
  // drag off the canvas still paints up to the edge, and one that comes
  // back in joins up where the pointer crossed.
  if (!canvas_->ScreenToCanvas(*camera, {topLeft.x, h - topLeft.y}, *quad, pixel, true)) {
    canvas_->EndStroke();
    return false;
  }
  canvas_->StrokeTo(pixel);
  return true;
}

void DrawingCanvas::MoveCursor() {
  const engine::InputSystem* input = engine().GetSystem<engine::InputSystem>();
  if (!input) return;
  const engine::Vec2 stick(input->GetAxis(engine::InputAction::Horizontal), input->GetAxis(engine::InputAction::Vertical));
  if (stick.x == 0.0f && stick.y == 0.0f) return;
  const engine::Screen& screen = engine().screen();
  const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
  // Speed in reference pixels, so the cursor crosses the screen in the same
  // time at any resolution.
  const float scale = h / 1080.0f;
  // Unscaled time keeps the cursor moving at its usual speed when game time is slowed or stopped.
  const float dt = engine().time().UnscaledDeltaTime();
  cursorPos_.x = std::clamp(cursorPos_.x + stick.x * cursorSpeed * scale * dt, 0.0f, w);
  // Stick up is positive but screen y grows downwards, hence the minus.
  cursorPos_.y = std::clamp(cursorPos_.y - stick.y * cursorSpeed * scale * dt, 0.0f, h);
  if (!cursorShown_) {
    cursorShown_ = true;
    if (cursor) cursor->gameObject().SetActive(true);
  }
}

void DrawingCanvas::Update() {
  engine::InputSystem* input = engine().GetSystem<engine::InputSystem>();
  if (!input) return;
  engine::UiSystem& ui = engine::UiSystem::Of(engine());

  // ---- mouse
  if (input->GetMouseButtonDown(0)) {
    // A press that starts on the UI leaves this false until the next press, so dragging off a
    // panel doesn't paint.
    mousePainting_ = !ui.IsPointerOverUi(-1);
    canvas_->EndStroke();
  }
  if (mousePainting_ && input->GetMouseButton(0)) PaintAt(input->pointerPosition());
  if (mousePainting_ && !input->GetMouseButton(0)) {
    mousePainting_ = false;
    canvas_->EndStroke();
  }

  // ---- controller
  MoveCursor();
  if (cursor && cursorShown_) {
    const float h = static_cast<float>(engine().screen().height());
    const float scale = h > 0 ? 1080.0f / h : 1.0f;
    // Back from screen pixels to the 1080-high reference, with y negated: on a screen 2160 high, y
    // = 1080 becomes -540.
    cursor->SetAnchoredPosition({cursorPos_.x * scale, -cursorPos_.y * scale});
  }
  if (!cursorShown_) return;
  const bool down = input->GetButtonDown(engine::InputAction::Action);
  const bool held = input->GetButton(engine::InputAction::Action);
  if (down) {
    // A hold that began on the UI stays with it even if the cursor slides off, and one that began
    // on the canvas goes on painting across a panel.
    padOnUi_ = ui.Raycast(cursorPos_) != nullptr;
    padPainting_ = !padOnUi_;
    canvas_->EndStroke();
  }
  if (padOnUi_ && (down || held || input->GetButtonUp(engine::InputAction::Action))) {
    engine::PointerInput p;
    p.id = kPadPointer;
    p.position = cursorPos_;
    p.down = down;
    p.held = held;
    // A press and release within one frame has down set and held clear, so it feeds down and up
    // together and gives the pointer up at once.
    p.up = !held;
    ui.FeedPointer(p);
    if (!held) padOnUi_ = false;
  }
  if (padPainting_ && held) PaintAt(cursorPos_);
  if (padPainting_ && !held) {
    padPainting_ = false;
    canvas_->EndStroke();
  }
}

}  // namespace cubedig
