#pragma once
// A field bonus: when it appears it grants its bonus at once (a selling
// multiplier, cash, fuel or power time), shows what it gave on its label
// and vanishes after 2 s.

#include <string>

#include "engine/core/Engine.h"

namespace cubedig {

class Multyplyer : public engine::Component {
 public:
  static constexpr float kLifetime = 2.0f;

  // The label; a UI label or a world label on this object or a child.
  engine::Ref<engine::Component> _t;
  bool _isX = false;
  bool _isCash = false;
  bool _isOil = false;
  bool _isPower = false;

  void Start() override;

  // What the label shows.
  std::string LabelText() const { return text_; }

 private:
  void SetText(std::string text);
  std::string text_;
};

}  // namespace cubedig
