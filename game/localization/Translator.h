#pragma once
// Puts the translation of `key` into the label on its object, at start
// and/or whenever it is enabled, and again on every TranslateAll().

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Label;
}

namespace cubedig {

class Translator : public engine::Component {
 public:
  std::string key;
  bool _atStart = true;
  bool _onEnable = false;
  std::string _defaultValue;

  // Empty language: the current one.
  virtual void Translate(const std::string& language = {});
  // Right aligned and marked right to left for Hebrew; left otherwise.
  void UpdateRightToLeft();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Label* Label();
  engine::Ref<engine::Label> _textMesh;
  uint64_t hook_ = 0;
};

}  // namespace cubedig
