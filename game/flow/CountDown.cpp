#include "game/flow/CountDown.h"

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/ui/Label.h"
#include "game/foundation/DelayManager.h"

namespace cubedig {

void CountDown::Awake() {
  if (!_timer) _timer = GetComponentInChildren<engine::Label>(true);
}

void CountDown::Start() {
  engine::Engine& e = engine();
  engine::Ref<CountDown> self(this);
  DelayAction& d = DelayManager::CreateDelayer(
      e,
      [self] {
        if (self) self->DisplayTimer(kTimesUp);
      },
      kSeconds);
  d.SkipIf([&e] {
     const engine::InputSystem* input = e.GetSystem<engine::InputSystem>();
     return input && input->GetMouseButtonDown(0);
   })
      .Frequency(1.0f)
      .Timescale(TimeScale::Scaled);
  d.Begin();
  // Subscribed after Begin on purpose: the tick that reported 10 has passed,
  // so the first label the player sees reads 9.
  d.OnDelaySkipped.Subscribe([self] {
    if (self) self->ColorTimer(engine::Color(1.0f, 0.92f, 0.016f, 1.0f));
  });
  d.OnDelayRunning.Subscribe([self](float remaining) {
    if (self) self->DisplayTimer(remaining);
  });
  delay_ = &d;
}

void CountDown::OnDestroy() {
  // A countdown that goes away takes its timer with it.
  if (auto* d = delay()) d->Cancel();
}

DelayAction* CountDown::delay() const { return static_cast<DelayAction*>(delay_.Get()); }

void CountDown::DisplayTimer(float time) {
  const long shown = std::lround(time);
  DisplayTimer(std::to_string(shown) + kTapToSkip);
}

void CountDown::DisplayTimer(const std::string& text) {
  if (_timer) _timer->SetText(text);
}

void CountDown::ColorTimer(engine::Color color) {
  if (_timer) _timer->SetColor(color);
}

}  // namespace cubedig
