/*
 * Scaling the turn by frame time keeps its speed independent of frame rate.
 */
#include "game/ui/Rotate.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace cubedig {

void Rotate::Update() { transform().Rotate(eulerAngles * speed * engine().time().DeltaTime(), engine::Space::Self); }

}  // namespace cubedig
