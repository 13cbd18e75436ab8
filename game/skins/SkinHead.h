#pragma once
// A skin's head model, built from its catalogue look. The arm's skin
// applicator creates it under the head in place of the shown model; the
// model spins about its own z through an animator whose float "speed" the
// head drives, like the classic saw's.

#include "engine/core/Engine.h"
#include "game/inventory/Item.h"

namespace cubedig {

// Builds the model of `skin.HeadModel` into `head`, which should be a
// fresh, empty object placed at the head's pivot: the parts become its
// children and `head` gets the spinning animator. An id no model answers
// to (only possible for items made in code; the catalogue refuses them)
// builds the classic saw and logs a warning.
void BuildSkinHead(engine::GameObject& head, const Item& skin);

// The same as a template, for `Item::HeadObject`.
engine::Prefab SkinHeadPrefab(ItemRef skin);

// The arm shows two or three saws (the saws machine): its single head, the
// classic "Saw" or a skin's head model under the head, would show through
// them, so it is hidden. `arm` is the arm's root; nothing happens to an arm
// without a head.
void HideSkinHead(engine::GameObject& arm);

// Hides the single head of every arm of `scene` that announces extra saws.
void HideSkinHeadsUnderExtraSaws(engine::Scene& scene, const engine::Object& owner);

}  // namespace cubedig
