/*
 * Fills the labels of a screen with text, font and reading direction. Awake loads the fonts and
 * registers a hook, so each Localization::TranslateAll reaches TranslateAllKeys until OnDestroy
 * removes it. Each pass walks kKeys twice: first text and font, then direction and alignment. The
 * label lists are found by key through LabelsFor.
 */
#include "game/localization/Translation.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"
#include "game/localization/Localization.h"
#include "game/localization/Translator.h"

namespace cubedig {
namespace {

constexpr std::string_view kRussian = "RU";

std::shared_ptr<const engine::Font> LoadShared(const std::string& name, const engine::FontFile& file) {
  // A font that cannot be loaded is logged and becomes null, so the exception does not stop the
  // screen from starting.
  try {
    return engine::FontLibrary::Shared().LoadFont(name, file);
  } catch (const std::exception& e) {
    engine::Log::Error("Translation: font " + name + " unavailable: " + e.what());
    return nullptr;
  }
}

}  // namespace

std::shared_ptr<const engine::Font> Translation::BaseFont() {
  return LoadShared("Noto Sans", {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "fonts-noto-core"});
}

std::shared_ptr<const engine::Font> Translation::RussianFont() {
  return LoadShared("DejaVu Sans", {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "fonts-dejavu-core"});
}

Translation::Labels* Translation::LabelsFor(std::string_view key) {
  // The order must follow kKeys entry by entry, as the index found there picks the list here. The
  // assertion below checks the length alone; two swapped entries would compile and put texts on
  // the wrong labels.
  Labels* const arrays[] = {
      &Generic_NoThanks,       &Generic_Play,           &Generic_Back,          &Generic_OutOfFuel,
      &Generic_LevelCompleted, &Generic_Free,           &Generic_Skins,         &Generic_Upgrades,
      &Generic_Max,            &Generic_Unlocked,       &Generic_New,           &Generic_FillTank,
      &NoInternetPopup,        &Options_PrivacyPolicy,  &Increment_Length,      &Increment_Fuel,
      &Increment_Power,        &Increment_Size,         &RocketLauncher,        &BonusLevel_Header,
      &BonusLevel_Go,          &BonusLevel_Description, &SkinUnlockedPopup_Header, &SkinUnlockedPopup_Select,
      &CashBoost,              &DrillBoost,             &Generic_Ok,
  };
  static_assert(std::size(arrays) == kKeys.size());
  for (size_t i = 0; i < kKeys.size(); ++i)
    if (kKeys[i] == key) return arrays[i];
  return nullptr;
}

void Translation::Translate(const Labels& labels, std::string_view key) {
  // Leaves before the lookup, so a key without labels logs no error even when the sheet lacks it.
  if (labels.empty()) return;
  const std::string text = Localization::GetTranslation(key);
  const std::shared_ptr<const engine::Font>& font = _lKode == kRussian ? _rusFont : _baseFont;
  for (const engine::Ref<engine::Label>& ref : labels) {
    engine::Label* label = ref.Get();
    if (!label) continue;  // a label destroyed with its screen, or never set
    label->SetText(text);
    label->SetFont(font);
  }
}

void Translation::TranslateAllKeys() {
  _lKode = Localization::LanguageCode();
  for (std::string_view key : kKeys)
    if (const Labels* labels = LabelsFor(key)) Translate(*labels, key);
  const bool rtl = Localization::IsRightToLeftLanguage();
  // Alignment is mirrored only when the direction changes, since mirroring twice would undo it.
  // English to Hebrew flips, a second pass in Hebrew does not, and going back to English flips
  // again.
  const bool flip = rtl != mirrored_;
  mirrored_ = rtl;
  // No null check on the list is needed, because the keys come from kKeys itself.
  for (std::string_view key : kKeys)
    for (const engine::Ref<engine::Label>& ref : *LabelsFor(key))
      if (engine::Label* label = ref.Get()) {
        label->SetRightToLeft(rtl);
        if (flip) label->SetAlignment(MirroredAlignment(label->alignment()));
      }
}

void Translation::Awake() {
  if (!_baseFont) _baseFont = BaseFont();
  if (!_rusFont) _rusFont = RussianFont();
  // The hook holds a Ref instead of a bare `this`, because TranslateAll runs a copy of the hooks
  // and may call this one after OnDestroy removed it.
  engine::Ref<Translation> self(this);
  // A hidden screen is kept current too: it reads the language only on
  // start, and may be shown long after a switch.
  hook_ = Localization::AddTranslateHook([self] {
    if (Translation* t = self.Get(); t && !t->IsDestroyPending()) t->TranslateAllKeys();
  });
  // On first use this loads the sheet and so runs the new hook at once, which is why the fonts are
  // loaded above.
  Localization::AttachDebugger(engine());
}

void Translation::Start() { TranslateAllKeys(); }

void Translation::OnDestroy() { Localization::RemoveTranslateHook(hook_); }

}  // namespace cubedig
