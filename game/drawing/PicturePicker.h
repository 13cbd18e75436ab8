#pragma once
// The menu's list of the player's own pictures (PNG files in the pictures
// folder of the data directory). Choosing one makes it the next level, as
// a drawing; a file that cannot serve (unreadable, too large, nearly all
// transparent) is named with the reason, and nothing else happens.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

namespace cubedig {

class PicturePicker : public engine::Component {
 public:
  engine::Ref<engine::GameObject> openButton;
  engine::Ref<engine::GameObject> popup;
  std::vector<engine::Ref<engine::Button>> entries;
  std::vector<engine::Ref<engine::Label>> entryLabels;
  engine::Ref<engine::Label> message;

  void Start() override;
  void Open();
  void Close();
  void Choose(size_t index);

  const std::vector<std::string>& files() const { return files_; }

 private:
  std::vector<std::string> files_;
  bool loading_ = false;
};

}  // namespace cubedig
