/*
 * Writes a coin's value on its label and switches on its body's simulation; an empty reference
 * makes either call do nothing.
 */
#include "game/flow/transition/TransitionCoin.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/WorldLabel.h"

namespace cubedig {

void TransitionCoin::SetText(const std::string& text) {
  if (engine::WorldLabel* label = _cointext.Get()) label->text = text;
}

void TransitionCoin::Drop() {
  if (engine::Rigidbody2D* body = _connectRigid.Get()) body->SetSimulated(true);
}

}  // namespace cubedig
