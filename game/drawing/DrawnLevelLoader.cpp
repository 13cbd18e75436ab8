/*
 * At Awake, reads the drawing mark from the prefs and, when it is 1 and a generator is linked,
 * hands the stored picture over as a level preset. The mark is cleared when a level completes
 * outside a duel, or at once when the picture fails to load.
 */
#include "game/drawing/DrawnLevelLoader.h"

#include "engine/core/Listen.h"
#include "engine/core/Log.h"
#include "game/drawing/DrawnLevel.h"
#include "game/foundation/PlatformPrefs.h"
#include "game/level/LevelPreset.h"
#include "game/level/MapCreatorEditor.h"
#include "game/level/SaveKeys.h"
#include "game/run/RunEvents.h"
#include "game/run/RunModes.h"

namespace cubedig {

void DrawnLevelLoader::Awake() {
  // Subscribed ahead of the early return below, so completion clears the mark even when no picture
  // was handed over.
  engine::Listen(RunEvents::Of(*this).levelCompleted, *this, [this] {
    if (!RunModes::Of(*this).duel) PlatformPrefs::SetInt(LevelKeys::IsDrawingLevel, 0);
  });
  if (PlatformPrefs::GetInt(LevelKeys::IsDrawingLevel) != 1 || !generator) return;
  std::string error;
  auto picture = DrawnLevel::Load(error);
  if (!picture) {
    engine::Log::Warning("Drawing: " + error + "; the next picture of the list is played instead");
    PlatformPrefs::SetInt(LevelKeys::IsDrawingLevel, 0);
    return;
  }
  generator->_DrawMyLevelPreset = MakeLevelPreset("DrawnLevel", picture);
}

}  // namespace cubedig
