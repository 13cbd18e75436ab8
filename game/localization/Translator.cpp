#include "game/localization/Translator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/localization/Localization.h"

namespace cubedig {

engine::Label* Translator::Label() {
  if (!_textMesh) _textMesh = GetComponent<engine::Label>();
  return _textMesh.Get();
}

void Translator::Awake() {
  engine::Ref<Translator> self(this);
  hook_ = Localization::AddTranslateHook([self] {
    if (Translator* t = self.Get(); t && t->isActiveAndEnabled()) t->Translate();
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
  if (engine::Label* label = Label()) label->SetText(Localization::GetTranslation(key, language));
}

void Translator::UpdateRightToLeft() {
  engine::Label* label = Label();
  if (!label) return;
  const bool rtl = Localization::IsRightToLeftLanguage();
  label->SetAlignment(rtl ? engine::TextAlignment::Right : engine::TextAlignment::Left);
  label->SetRightToLeft(rtl);
}

}  // namespace cubedig
