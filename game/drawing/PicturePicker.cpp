/*
 * Lists picture files in a popup with a fixed set of buttons and turns the chosen one into the
 * next level. Open refreshes files_ and pairs file i with button i; Choose looks up the same
 * index, so a choice counts only after the list was opened. A usable picture is imported, kept as
 * the drawing and marked in the prefs before the gameplay scene is loaded.
 */
#include "game/drawing/PicturePicker.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Listen.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/drawing/DrawnLevel.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/foundation/Preloader.h"
#include "game/foundation/SceneNames.h"
#include "game/level/SaveKeys.h"
#include "game/localization/Localization.h"
#include "game/run/RunEvents.h"

namespace cubedig {

void PicturePicker::Start() {
  if (popup) popup->SetActive(false);
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i]) {
      engine::Ref<PicturePicker> self(this);
      // Only the index is captured; the file behind it is looked up at click time, so reopening
      // the list needs no new listeners.
      entries[i]->onClick.AddListener([self, i] {
        if (self) self->Choose(i);
      });
    }
  // Decided once per Start. When nothing is offered the run listeners are not added either, so the
  // end of a game cannot bring the button back.
  const bool offered = Preloader::DrawYourOwnLevel.IsEnabled && !DrawnLevel::ListPictures().empty();
  if (openButton) openButton->SetActive(offered);
  if (!offered) return;
  RunEvents& events = RunEvents::Of(*this);
  engine::Listen(events.OnGameStart, *this, [this] {
    if (openButton) openButton->SetActive(false);
    Close();
  });
  engine::Listen(events.OnGameEnd, *this, [this] {
    if (openButton) openButton->SetActive(true);
  });
}

void PicturePicker::Open() {
  files_ = DrawnLevel::ListPictures();
  // Files beyond the number of buttons are dropped: 12 files and 8 buttons keep the first 8.
  if (files_.size() > entries.size()) files_.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i]) continue;
    const bool used = i < files_.size();
    entries[i]->gameObject().SetActive(used);
    if (used && i < entryLabels.size() && entryLabels[i])
      entryLabels[i]->SetText(std::filesystem::path(files_[i]).stem().string());
  }
  if (message) message->gameObject().SetActive(false);
  if (popup) popup->SetActive(true);
}

void PicturePicker::Close() {
  if (popup) popup->SetActive(false);
}

void PicturePicker::Choose(size_t index) {
  if (loading_ || index >= files_.size()) return;
  std::string error;
  auto picture = DrawnLevel::Import(files_[index], error);
  // Keep runs only after a successful import. On either failure the mark and loading_ stay
  // untouched, so another picture can still be chosen.
  if (!picture || !DrawnLevel::Keep(picture, error)) {
    engine::Log::Warning("Pictures: " + error);
    if (message) {
      // The reason names the file; the first line says what it means.
      message->SetText(Localization::GetTranslation("Drawing_PictureUnusable") + "\n" + error);
      message->gameObject().SetActive(true);
    }
    return;
  }
  loading_ = true;
  // The mark goes in before the scene is requested, because DrawnLevelLoader reads it in Awake.
  PlatformPrefs::SetInt(LevelKeys::IsDrawingLevel, 1);
  engine().LoadScene(SceneNames::GamePlay);
}

}  // namespace cubedig
