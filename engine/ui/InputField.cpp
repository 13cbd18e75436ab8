/*
 * Holds one line of editable text and shows it through a label, a placeholder and a caret image.
 * Setters, typed input and deleting keys build a candidate string and hand it to Assign, which
 * filters it, updates chars_ and its UTF-8 copy text_, clamps the caret and redraws. Focus follows
 * the UI selection: a click asks UiSystem to select the field, and OnSelect and OnDeselect set the
 * flag that typing, keys and the blinking caret depend on.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void InputField::SetText(const std::string& text) { Assign(DecodeUtf8(text), true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Assign(DecodeUtf8(text), false); }

// Each character is tested at the index it would take in the filtered result, so a minus that
// follows rejected characters can still count as first. The comparison with chars_ must come
// before the move replaces it. The event comes last, so listeners see the finished text, caret and
// visuals; assigning equal text redraws but raises nothing.
void InputField::Assign(std::u32string chars, bool notify) {
  std::u32string filtered;
  for (char32_t c : chars)
    if (Accepts(c, filtered.size())) filtered.push_back(c);
  if (characterLimit > 0 && filtered.size() > static_cast<size_t>(characterLimit))
    filtered.resize(static_cast<size_t>(characterLimit));
  bool changed = filtered != chars_;
  chars_ = std::move(filtered);
  text_ = EncodeUtf8(chars_);
  caret_ = std::min(caret_, static_cast<int>(chars_.size()));
  RefreshVisuals();
  if (changed && notify) onValueChanged.Invoke(text_);
}

// Control characters are refused for every content type, which keeps tabs and line breaks out of
// the single line. The position matters only for the minus sign.
bool InputField::Accepts(char32_t c, size_t at) const {
  if (c < 0x20 || c == 0x7F) return false;
  switch (contentType) {
    case InputContentType::IntegerNumber:
      return (c >= U'0' && c <= U'9') || (c == U'-' && at == 0);
    case InputContentType::DecimalNumber:
      return (c >= U'0' && c <= U'9') || (c == U'-' && at == 0) ||
             ((c == U'.' || c == U',') && chars_.find(U'.') == std::u32string::npos);
    case InputContentType::Alphanumeric:
      return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    default:
      return true;
  }
}

void InputField::SetCaretPosition(int p) {
  caret_ = std::clamp(p, 0, static_cast<int>(chars_.size()));
  RefreshVisuals();
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  UiSystem::Of(engine()).Select(this);
}

// Clears the selection only while this field holds it, so another selected object is left alone.
void InputField::DeactivateInputField() {
  if (UiSystem::Of(engine()).selected() == this) UiSystem::Of(engine()).Select(nullptr);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() {
  if (!IsInteractable()) return;
  focused_ = true;
  caret_ = static_cast<int>(chars_.size());
  RefreshVisuals();
}

// The guard limits onEndEdit to once per focus, and focused_ is cleared first so listeners already
// see the field as unfocused.
void InputField::OnDeselect() {
  if (!focused_) return;
  focused_ = false;
  RefreshVisuals();
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_) DeactivateInputField();
}

// Works on a copy, skipping refused characters and stopping at the limit. Typing "xy" into "ab"
// with the caret at 1 gives "axyb" and caret 3. The caret is stored before Assign because Assign
// draws from it.
void InputField::OnTextInput(std::string_view utf8) {
  if (!focused_ || !IsInteractable()) return;
  std::u32string next = chars_;
  int caret = caret_;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (characterLimit > 0 && next.size() >= static_cast<size_t>(characterLimit)) break;
    if (!Accepts(c, static_cast<size_t>(caret))) continue;
    next.insert(next.begin() + caret, c);
    ++caret;
  }
  if (next == chars_) return;
  caret_ = caret;
  Assign(std::move(next), true);
}

// Caret moves and ending the edit return early, since they leave the text alone. Backspace at the
// start or Delete at the end leaves the copy equal, so no change is raised.
void InputField::OnKey(UiKey key) {
  if (!focused_) return;
  std::u32string next = chars_;
  switch (key) {
    case UiKey::Backspace:
      if (caret_ > 0) {
        next.erase(static_cast<size_t>(caret_ - 1), 1);
        --caret_;
      }
      break;
    case UiKey::Delete:
      if (caret_ < static_cast<int>(next.size())) next.erase(static_cast<size_t>(caret_), 1);
      break;
    case UiKey::Left: SetCaretPosition(caret_ - 1); return;
    case UiKey::Right: SetCaretPosition(caret_ + 1); return;
    case UiKey::Home: SetCaretPosition(0); return;
    case UiKey::End: SetCaretPosition(static_cast<int>(chars_.size())); return;
    case UiKey::Enter:
    case UiKey::Escape: DeactivateInputField(); return;
  }
  if (next != chars_) Assign(std::move(next), true);
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  if (Image* caret = caretImage_.Get()) {
    // Half a second on, half off.
    bool on = focused_ && std::fmod(time().UnscaledTime(), 1.0f) < 0.5f;
    if (caret->gameObject().activeSelf() != on) caret->gameObject().SetActive(on);
  }
}

void InputField::RefreshVisuals() {
  Label* label = textComponent.Get();
  if (label) {
    // Typed text is shown as typed, never as markup.
    label->SetRichText(false);
    label->SetText(text_);
  }
  if (Graphic* ph = placeholder.Get()) {
    bool show = chars_.empty() && !focused_;
    if (ph->gameObject().activeSelf() != show) ph->gameObject().SetActive(show);
  }
  if (!label) return;
  // The caret object is made on the first focused refresh and then reused. Its anchors and pivot
  // sit on the label's left edge, so its x position is a distance from that edge.
  if (!caretImage_ && focused_) {
    GameObject& go = engine().CreateGameObject("Caret", &label->transform());
    RectTransform& rt = go.AddComponent<RectTransform>();
    rt.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rt.SetPivot({0.0f, 0.5f});
    rt.SetSizeDelta({3.0f, 0.0f});
    Image& img = go.AddComponent<Image>();
    img.raycastTarget = false;
    caretImage_ = &img;
  }
  if (Image* caret = caretImage_.Get()) {
    caret->SetColor(caretColor);
    const float size = label->currentFontSize();
    TextLayoutParams p;
    p.fontSize = p.nominalSize = size;
    p.lineFace = label->font() ? label->font()->face() : -1;
    const FontLibrary& fonts = FontLibrary::Shared();
    // Measures the text before the caret with the label's own face, boldness and fitted size, so
    // the caret lands where the drawn text reaches.
    float prefix = LayoutText(ShapeText(ParseRichText(EncodeUtf8(chars_.substr(0, static_cast<size_t>(caret_))), false,
                                                      label->bold()),
                                        false, fonts, nullptr, label->font() ? label->font()->face() : -1),
                              p, fonts, true)
                       .width;
    float full = label->layout().width;
    float box = label->rectTransform().rect().width;
    float x = prefix;
    // The remainder gives the column: 0 left, 1 centre, 2 right. Centred text 80 wide in a box of
    // 200 starts at 60, so a prefix of 30 puts the caret at 90.
    int h = static_cast<int>(label->alignment()) % 3;
    if (h == 1) x += (box - full) * 0.5f;
    else if (h == 2) x += box - full;
    caret->rectTransform().SetAnchoredPosition({x, 0.0f});
    if (caret->gameObject().activeSelf() != focused_) caret->gameObject().SetActive(focused_);
  }
}

}  // namespace engine
