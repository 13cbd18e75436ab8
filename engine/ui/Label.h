#pragma once
// A text label: rich-text markup, any mix of the game's fifteen languages
// (shaped with HarfBuzz, drawn through the font fallback chain), alignment,
// word wrapping, auto-sizing between two font sizes, and a right-to-left
// flag that makes each paragraph right-to-left whatever its first letter.
// Shaping is redone only when the text or its style changes; line layout
// only when the rectangle or size changes.

#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextShaper.h"

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Font;

class Label : public Graphic, public LayoutSource {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);

  float fontSize() const { return fontSize_; }
  void SetFontSize(float s);
  bool bold() const { return bold_; }
  void SetBold(bool b);
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a);
  bool wordWrapping() const { return wrap_; }
  void SetWordWrapping(bool w);
  bool autoSize() const { return autoSize_; }
  void SetAutoSize(bool on, float minSize = 10.0f, float maxSize = 72.0f);
  float fontSizeMin() const { return autoMin_; }
  float fontSizeMax() const { return autoMax_; }
  bool isRightToLeftText() const { return rtl_; }
  void SetRightToLeft(bool rtl);
  bool richText() const { return rich_; }
  void SetRichText(bool on);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  // A font asked before the shared fallback chain (null: the chain alone).
  // It must come from FontLibrary::Shared(); another library's font throws
  // std::invalid_argument.
  const std::shared_ptr<const Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<const Font> font);
  const std::shared_ptr<SpriteSheet>& spriteSheet() const { return sprites_; }
  void SetSpriteSheet(std::shared_ptr<SpriteSheet> s);

  // The size in use after auto-sizing.
  float currentFontSize();
  // Width of the text unwrapped; height wrapped at the current width.
  float preferredWidth() const override;
  float preferredHeight() const override;
  // Lines and glyphs for the current rectangle.
  const TextLayout& layout();
  const ShapedText& shaped() const;

  void Populate(UiMeshBuilder& builder) override;

 private:
  void Invalidate();
  TextLayoutParams Params(float size) const;

  std::string text_;
  float fontSize_ = 36.0f;
  bool bold_ = false;
  TextAlignment alignment_ = TextAlignment::TopLeft;
  bool wrap_ = true;
  bool autoSize_ = false;
  float autoMin_ = 10.0f, autoMax_ = 72.0f;
  bool rtl_ = false;
  bool rich_ = true;
  float lineSpacing_ = 1.0f;
  std::shared_ptr<SpriteSheet> sprites_;
  std::shared_ptr<const Font> font_;

  mutable std::unique_ptr<ShapedText> shaped_;
  TextLayout layout_;
  bool layoutValid_ = false;
  float layoutW_ = -1, layoutH_ = -1, usedSize_ = 0;
};

}  // namespace engine
