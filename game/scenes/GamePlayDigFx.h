#pragma once
// The dig's feedback in a gameplay scene: the sparks, dust, shake and
// milestone pulses, and what the run camera needs to keep the picture in
// view (the wall and the top HUD's edge).

#include "engine/core/Engine.h"

namespace cubedig {

class DigFx;
struct GamePlayHud;
struct GamePlayWorld;

DigFx& BuildGamePlayDigFx(engine::Engine& e, const GamePlayHud& hud, const GamePlayWorld& world);

}  // namespace cubedig
