#pragma once
// The names panel before a match: the opponent's name and flag facing the
// player's own name, which the player may change. The name is cleaned and
// saved when editing ends, not on every keystroke.

#include "engine/core/Engine.h"

namespace engine {
class Image;
class InputField;
class Label;
}  // namespace engine

namespace cubedig {

class DuelModeManager;

class DuelPlayerNames : public engine::Component {
 public:
  engine::Ref<engine::InputField> PlayerInputField;
  engine::Ref<engine::Label> OpponentName;
  engine::Ref<engine::Image> OpponentFlag;
  engine::Ref<DuelModeManager> manager;

  void Awake() override;
  void Fill();
  void NameEdited(const std::string& typed);
};

}  // namespace cubedig
