#include "game/level/Progress.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/localization/Localization.h"
#include "game/localization/Translator.h"
#include "game/run/RunEvents.h"
#include "game/level/SaveKeys.h"

namespace cubedig {

void Progress::Start() { SetLevelText(PlatformPrefs::GetCount(LevelKeys::Level, LevelKeys::kMaxLevel) + 1); }

void Progress::SetMaxCount(int n) {
  maxCount = n;
  currentCount = n - kSpareCubes;
  // With ten cubes or fewer the first cube knocked loose finishes the level
  // before the step is ever used; keep it finite all the same.
  step = n > kSpareCubes ? 1.0f / static_cast<float>(n - kSpareCubes) : 1.0f;
}

void Progress::KillBlock() {
  if (currentCount - 1 <= 0) {
    Finish();
  } else {
    --currentCount;
    SetFill(FillAmount() + step);
    if (Preloader::OptimizationConfig.IsEnabled && FillAmount() > 0.33f && !_moreThanThird) {
      engine().time().SetMaximumDeltaTime(0.04f);
      _moreThanThird = true;
    }
  }
  if (FillAmount() >= kFinishFill) Finish();
}

void Progress::KillBlockOpponent() {
  // The count is shared: the last cube is the last whichever head takes it,
  // and a duel whose final cubes fall to the opponent must end too.
  if (currentCount - 1 <= 0) {
    Finish();
    return;
  }
  --currentCount;
  opponentFill_ += step;
  if (_slider) _slider->SetValue(opponentFill_);
  if (_textProgress) {
    const int percent = static_cast<int>(std::ceil(opponentFill_ * 100.0f));
    _textProgress->SetText(std::to_string(percent) + "%");
  }
}

void Progress::ResetCount() {
  currentCount = maxCount - kSpareCubes;
  SetFill(0.0f);
  _moreThanThird = false;
  if (Preloader::OptimizationConfig.IsEnabled) engine().time().SetMaximumDeltaTime(0.06f);
}

int Progress::Pr() const { return static_cast<int>(FillAmount() * 100.0f); }

float Progress::FillAmount() const { return fill ? fill->fillAmount() : fill_; }
float Progress::OpponentFill() const { return opponentFill_; }

void Progress::SetFill(float v) {
  fill_ = v;
  if (fill) fill->SetFillAmount(v);
}

void Progress::Finish() {
  RunEvents::Of(*this).levelCompleted.Invoke();
}

std::string Progress::LevelLabel(int n) {
  std::string format = Localization::GetTranslation("Generic_Level");
  // A sheet without the key still tells the player which level this is.
  if (format.empty()) format = "Level {0}";
  const std::string number = std::to_string(n);
  const size_t at = format.find("{0}");
  if (at == std::string::npos) return format + " " + number;
  return format.replace(at, 3, number);
}

void Progress::SetLevelText(int n) {
  if (!_level) return;
  // Through the label's translator, so a language switch rebuilds it with
  // the same number.
  Translator& t = Translator::Show(*_level, "Generic_Level", {std::to_string(n)});
  if (t._defaultValue.empty()) {
    t._defaultValue = "Level {0}";
    t.Translate();
  }
}

}  // namespace cubedig
