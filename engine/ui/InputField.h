#pragma once
// A one-line text entry: clicking it selects it (the platform's text input
// starts), typed text goes in at the caret, editing keys move and delete,
// Enter or clicking elsewhere ends the edit.

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class Image;
class Label;

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

class InputField : public Selectable, public PointerClickHandler, public TextInputHandler {
 public:
  void LateUpdate() override;
  void OnDisable() override;

  Ref<Label> textComponent;
  Ref<Graphic> placeholder;
  InputContentType contentType = InputContentType::Standard;
  int characterLimit = 0;  // characters; 0 is unlimited
  Color caretColor = Color::Black();

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int p);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  void OnPointerClick(const PointerEventData& e) override;
  void OnTextInput(std::string_view utf8) override;
  void OnKey(UiKey key) override;
  void OnSelect() override;
  void OnDeselect() override;

 private:
  void Assign(std::u32string chars, bool notify);
  bool Accepts(char32_t c, size_t at) const;
  void RefreshVisuals();

  std::u32string chars_;
  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
  Ref<Image> caretImage_;
};

}  // namespace engine
