#pragma once
// The drawing mode's pieces of the gameplay scene: the menu's ways into the
// drawing screen and to the player's own pictures, the step that goes there after a finished level, and the
// loader that hands the player's drawing to the level generator.

#include "engine/core/Engine.h"

namespace cubedig {

class DrawnLevelLoader;
class EditDrawingButton;
class PicturePicker;
class MapCreatorEditor;

struct GamePlayDrawing {
  EditDrawingButton* editButton = nullptr;
  DrawnLevelLoader* loader = nullptr;
  PicturePicker* picker = nullptr;
};

// `manager` carries the loader, `menu` receives the edit button.
GamePlayDrawing BuildGamePlayDrawing(engine::Scene& s, engine::GameObject& manager, engine::Transform& menu,
                                     MapCreatorEditor* generator);

}  // namespace cubedig
