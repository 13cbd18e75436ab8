#include "game/localization/Translator.h"

#include "engine/core/GameObject.h"
#include "game/localization/Localization.h"

namespace cubedig {

engine::TextAlignment MirroredAlignment(engine::TextAlignment a) {
  using A = engine::TextAlignment;
  switch (a) {
    case A::TopLeft: return A::TopRight;
    case A::TopRight: return A::TopLeft;
    case A::Left: return A::Right;
    case A::Right: return A::Left;
    case A::BottomLeft: return A::BottomRight;
    case A::BottomRight: return A::BottomLeft;
    default: return a;
  }
}

engine::Label* Translator::Label() {
  if (!_textMesh) _textMesh = GetComponent<engine::Label>();
  return _textMesh.Get();
}

void Translator::Awake() {
  engine::Ref<Translator> self(this);
  // Hidden screens follow too: a panel shown after the switch must not
  // come up in the old language.
  hook_ = Localization::AddTranslateHook([self] {
    if (Translator* t = self.Get(); t && !t->IsDestroyPending()) t->Translate();
  });
  Localization::AttachDebugger(engine());
}

void Translator::Start() {
  if (_atStart) Translate();
}

void Translator::OnEnable() {
  if (_onEnable) Translate();
}

void Translator::OnDestroy() { Localization::RemoveTranslateHook(hook_); }

void Translator::Translate(const std::string& language) {
  engine::Label* label = Label();
  if (!label) return;
  if (!key.empty()) {
    std::string text = Localization::GetTranslation(key, language);
    if (text.empty()) text = _defaultValue;
    label->SetText(_arguments.empty() ? std::move(text) : Localization::Format(text, _arguments));
  }
  UpdateRightToLeft();
}

void Translator::UpdateRightToLeft() {
  engine::Label* label = Label();
  if (!label) return;
  const bool rtl = Localization::IsRightToLeftLanguage();
  label->SetRightToLeft(rtl);
  // Mirroring twice gives back the authored alignment, so only the change
  // of direction is applied.
  if (rtl != mirrored_) {
    label->SetAlignment(MirroredAlignment(label->alignment()));
    mirrored_ = rtl;
  }
}

Translator& Translator::Show(engine::Label& label, std::string key, std::vector<std::string> arguments) {
  Translator* t = label.gameObject().GetComponent<Translator>();
  if (!t) t = &label.gameObject().AddComponent<Translator>();
  t->_textMesh = &label;
  t->key = std::move(key);
  t->_arguments = std::move(arguments);
  t->Translate();
  return *t;
}

void Translator::ShowPlain(engine::Label& label, std::string text) {
  // The translator stays (or comes) to keep the label's direction in step
  // with its translated neighbours.
  Translator* t = label.gameObject().GetComponent<Translator>();
  if (!t) t = &label.gameObject().AddComponent<Translator>();
  t->_textMesh = &label;
  t->key.clear();
  t->_arguments.clear();
  label.SetText(std::move(text));
  t->UpdateRightToLeft();
}

}  // namespace cubedig
