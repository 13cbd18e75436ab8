#pragma once
// Puts the translation of `key` into the label on its object, at start
// and/or whenever it is enabled, and again on every TranslateAll(), so a
// language chosen in the settings reaches every label already on screen.
// Texts made from a key and a few values (a level number) keep their
// values and are rebuilt in the new language too.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"

namespace cubedig {

class Translator : public engine::Component {
 public:
  std::string key;
  bool _atStart = true;
  bool _onEnable = false;
  // Shown when the sheet has no text for the key.
  std::string _defaultValue;
  // Replace "{0}", "{1}"... of the translation.
  std::vector<std::string> _arguments;

  // Empty language: the current one. An empty key leaves the text alone
  // (a label showing a number for now) and only follows the direction.
  virtual void Translate(const std::string& language = {});
  // For Hebrew the label reads right to left and its alignment is
  // mirrored (left becomes right, centred stays centred); other languages
  // get the alignment the label was built with.
  void UpdateRightToLeft();

  // The label's translator (added when missing) set to `key` and the
  // arguments, translated at once.
  static Translator& Show(engine::Label& label, std::string key, std::vector<std::string> arguments = {});
  // A text that is not translated (a price, a resolution): the label's
  // translator stops replacing it but still follows the direction.
  static void ShowPlain(engine::Label& label, std::string text);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Label* Label();
  engine::Ref<engine::Label> _textMesh;
  uint64_t hook_ = 0;
  bool mirrored_ = false;
};

// Left and right swapped; the vertical placement and centred texts kept.
engine::TextAlignment MirroredAlignment(engine::TextAlignment a);

}  // namespace cubedig
