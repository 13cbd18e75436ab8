#pragma once
// The fonts text is shaped and drawn with: an ordered fallback chain of
// faces from the system's Debian font packages. Each character is drawn
// with the first face of the chain that has it, so one label can mix
// Latin, Arabic, Hebrew, Thai and CJK.
//
// Shaping reads the faces through HarfBuzz's own OpenType tables in font
// units; FreeType only rasterises. Both open the same file, so glyph ids
// agree.

#include <memory>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

// One link of the chain: the regular file, an optional bold file (when
// absent bold is synthesised by thickening outlines), and the Debian package
// that ships them, named in the error when they are missing.
struct FontFile {
  std::string regular;
  std::string bold;
  std::string package;
};

class FontFace {
 public:
  FontFace(FT_LibraryRec_* library, const std::string& path, bool syntheticBold);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool HasGlyph(char32_t codepoint) const;
  FT_FaceRec_* ft() const { return ft_; }
  hb_font_t* hb() const { return hb_; }
  bool syntheticBold() const { return syntheticBold_; }
  const std::string& path() const { return path_; }
  // Metrics in ems (multiply by the font size).
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }  // negative below the baseline
  float lineHeight() const { return lineHeight_; }
  float unitsPerEm() const { return unitsPerEm_; }

 private:
  std::string path_;
  FT_FaceRec_* ft_ = nullptr;
  hb_font_t* hb_ = nullptr;
  bool syntheticBold_ = false;
  float unitsPerEm_ = 1000.0f;
  float ascender_ = 0.8f;
  float descender_ = -0.2f;
  float lineHeight_ = 1.2f;
};

class FontLibrary;

// A face a label can ask for ahead of the chain (Label::SetFont): the
// characters it has are drawn with it, the rest through the chain as
// before, and its line metrics set the label's line height. Made by
// FontLibrary::LoadFont and valid as long as that library.
class Font {
 public:
  Font(const FontLibrary* library, std::string name, int face)
      : library_(library), name_(std::move(name)), face_(face) {}
  const FontLibrary* library() const { return library_; }
  const std::string& name() const { return name_; }
  // Index for FontLibrary::Face.
  int face() const { return face_; }

 private:
  const FontLibrary* library_;
  std::string name_;
  int face_;
};

class FontLibrary {
 public:
  // Noto Sans (Latin, Cyrillic, Greek), Noto Sans Arabic, Hebrew and Thai,
  // then Droid Sans Fallback for Chinese and Japanese and Nanum Gothic for
  // Korean.
  static std::vector<FontFile> DefaultChain();

  // Looks every file up below the search directories. A missing file throws
  // std::runtime_error naming the file and the package to install.
  explicit FontLibrary(const std::vector<FontFile>& chain,
                       const std::vector<std::string>& searchDirs = {"/usr/share/fonts"});
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The process-wide library with the default chain, loaded on first use.
  // Fonts are read-only once loaded, so sharing them is harmless.
  static FontLibrary& Shared();

  // Every face loaded: the chain first, then the faces loaded by LoadFont.
  int faceCount() const { return static_cast<int>(regular_.size()); }
  // Faces of the fallback chain (indices 0 .. chainCount() - 1).
  int chainCount() const { return chainCount_; }
  const FontFace& Face(int index, bool bold) const {
    return bold ? *bold_[static_cast<size_t>(index)] : *regular_[static_cast<size_t>(index)];
  }
  // The first face in the chain with a glyph for the character, or -1.
  // A preferred face (a label's font) is asked first.
  int FaceFor(char32_t codepoint, int preferred = -1) const;

  // The font called `name`, loaded on first request from `file` (looked up
  // like the chain's files; a missing file throws std::runtime_error naming
  // the package). A file the library already holds is not opened twice:
  // asking for the chain's Noto Sans gives its face 0. The same name with a
  // different file throws std::invalid_argument. Load fonts from the thread
  // that draws; handles stay valid for the library's life.
  std::shared_ptr<const Font> LoadFont(const std::string& name, const FontFile& file);
  // A font loaded before under `name`, or null.
  std::shared_ptr<const Font> FindFont(const std::string& name) const;
  // The face whose line metrics set the line height.
  const FontFace& Primary() const { return *regular_.front(); }

 private:
  FT_LibraryRec_* library_ = nullptr;
  std::vector<std::unique_ptr<FontFace>> regular_;
  std::vector<std::unique_ptr<FontFace>> bold_;
  int chainCount_ = 0;
  std::vector<std::string> searchDirs_;
  struct NamedFont {
    std::string regular;  // the file name it was asked with
    std::shared_ptr<const Font> font;
  };
  std::vector<NamedFont> named_;
};

}  // namespace engine
