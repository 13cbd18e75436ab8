#pragma once
// The label filler of screens built from plain labels: each key of a fixed
// list has an array of labels that get its translation, in a Cyrillic face
// for Russian and the base face otherwise. It fills them on start and again
// whenever the language changes (TranslateAll), hidden or not; for Hebrew
// its labels read right to left with their alignment mirrored.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Font;
class Label;
}  // namespace engine

namespace cubedig {

class Translation : public engine::Component {
 public:
  using Labels = std::vector<engine::Ref<engine::Label>>;

  // The keys it fills, in the order it fills them.
  static constexpr std::array<std::string_view, 27> kKeys = {
      "Generic_NoThanks",         "Generic_Play",           "Generic_Back",
      "Generic_OutOfFuel",        "Generic_LevelCompleted", "Generic_Free",
      "Generic_Skins",            "Generic_Upgrades",       "Generic_Max",
      "Generic_Unlocked",         "Generic_New",            "Generic_FillTank",
      "NoInternetPopup",          "Options_PrivacyPolicy",  "Increment_Length",
      "Increment_Fuel",           "Increment_Power",        "Increment_Size",
      "RocketLauncher",           "BonusLevel_Header",      "BonusLevel_Go",
      "BonusLevel_Description",   "SkinUnlockedPopup_Header", "SkinUnlockedPopup_Select",
      "CashBoost",                "DrillBoost",             "Generic_Ok",
  };

  std::string _lKode;
  // Null fonts are taken from BaseFont() / RussianFont() on creation.
  std::shared_ptr<const engine::Font> _baseFont;
  std::shared_ptr<const engine::Font> _rusFont;

  Labels Generic_NoThanks;
  Labels Generic_Play;
  Labels Generic_Back;
  Labels Generic_OutOfFuel;
  Labels Generic_LevelCompleted;
  Labels Generic_Free;
  Labels Generic_Skins;
  Labels Generic_Upgrades;
  Labels Generic_Max;
  Labels Generic_Unlocked;
  Labels Generic_New;
  Labels Generic_FillTank;
  Labels NoInternetPopup;
  Labels Options_PrivacyPolicy;
  Labels Increment_Length;
  Labels Increment_Fuel;
  Labels Increment_Power;
  Labels Increment_Size;
  Labels RocketLauncher;
  Labels BonusLevel_Header;
  Labels BonusLevel_Go;
  Labels BonusLevel_Description;
  Labels SkinUnlockedPopup_Header;
  Labels SkinUnlockedPopup_Select;
  Labels CashBoost;
  Labels DrillBoost;
  Labels Generic_Ok;

  // Each label of the array gets the key's translation in the current
  // language and the font for `_lKode`.
  void Translate(const Labels& labels, std::string_view key);
  // The array named after the key; null for a key not in the list.
  Labels* LabelsFor(std::string_view key);
  // Reads the language and fills every array (what start does).
  void TranslateAllKeys();

  // Noto Sans and DejaVu Sans from the shared font library; null (the
  // labels keep the fallback chain, which has Cyrillic too) with a logged
  // error when the font cannot be loaded.
  static std::shared_ptr<const engine::Font> BaseFont();
  static std::shared_ptr<const engine::Font> RussianFont();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  uint64_t hook_ = 0;
  bool mirrored_ = false;
};

}  // namespace cubedig
