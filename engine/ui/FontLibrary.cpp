/*
 * Finds font files on disk, opens each through both FreeType and HarfBuzz, and answers which face
 * can draw a character. The constructor loads the fallback chain in order and LoadFont appends
 * further faces after it, so indices already handed out keep their meaning. The regular and bold
 * lists run in parallel: one index names the same face in both. FaceFor picks that index, trying a
 * preferred face before the chain. The faces belong to one FreeType library and have to be
 * released before it.
 */
#include "engine/ui/FontLibrary.h"

#include <filesystem>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

namespace engine {

namespace {

// Returns the first match in directory order, or an empty string when nothing matches. An absolute
// name is checked as it is and skips the search; a relative one has to equal the bare file name,
// so a name with a subfolder in it matches nothing.
std::string FindFile(const std::string& name, const std::vector<std::string>& dirs) {
  namespace fs = std::filesystem;
  if (fs::path(name).is_absolute()) return fs::exists(name) ? name : std::string();
  for (const auto& dir : dirs) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (it->path().filename() == name) return it->path().string();
    }
  }
  return {};
}

}  // namespace

FontFace::FontFace(FT_LibraryRec_* library, const std::string& path, bool syntheticBold)
    : path_(path), syntheticBold_(syntheticBold) {
  if (FT_New_Face(library, path.c_str(), 0, &ft_) != 0)
    throw std::runtime_error("cannot read font file " + path);
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (!blob) throw std::runtime_error("cannot read font file " + path);
  hb_face_t* face = hb_face_create(blob, 0);
  // The face holds its own reference to the blob, and the font below one to the face, so the local
  // references can go at once.
  hb_blob_destroy(blob);
  hb_ = hb_font_create(face);
  hb_face_destroy(face);
  hb_ot_font_set_funcs(hb_);
  // A face without an em size would make the divisions below divide by zero, hence the 1000.
  unitsPerEm_ = static_cast<float>(ft_->units_per_EM ? ft_->units_per_EM : 1000);
  // With the scale equal to the em, HarfBuzz reports positions in font units; dividing by
  // unitsPerEm_ gives ems.
  hb_font_set_scale(hb_, static_cast<int>(unitsPerEm_), static_cast<int>(unitsPerEm_));
  ascender_ = static_cast<float>(ft_->ascender) / unitsPerEm_;
  descender_ = static_cast<float>(ft_->descender) / unitsPerEm_;
  lineHeight_ = static_cast<float>(ft_->height) / unitsPerEm_;
  if (lineHeight_ <= 0.0f) lineHeight_ = ascender_ - descender_;
}

FontFace::~FontFace() {
  if (hb_) hb_font_destroy(hb_);
  if (ft_) FT_Done_Face(ft_);
}

bool FontFace::HasGlyph(char32_t codepoint) const {
  return FT_Get_Char_Index(ft_, codepoint) != 0;
}

std::vector<FontFile> FontLibrary::DefaultChain() {
  return {
      {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "fonts-noto-core"},
      {"NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf", "fonts-noto-core"},
      {"NotoSansHebrew-Regular.ttf", "NotoSansHebrew-Bold.ttf", "fonts-noto-core"},
      {"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", "fonts-noto-core"},
      {"DroidSansFallbackFull.ttf", "", "fonts-droid-fallback"},
      // Droid Sans Fallback has no Hangul.
      {"NanumGothic.ttf", "NanumGothicBold.ttf", "fonts-nanum"},
  };
}

FontLibrary::FontLibrary(const std::vector<FontFile>& chain, const std::vector<std::string>& searchDirs)
    : searchDirs_(searchDirs) {
  if (chain.empty()) throw std::runtime_error("font chain is empty");
  if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType failed to start");
  try {
    for (const auto& f : chain) {
      std::string regular = FindFile(f.regular, searchDirs);
      if (regular.empty())
        throw std::runtime_error("font file " + f.regular + " not found below /usr/share/fonts: install the Debian package " +
                                 f.package + " (apt-get install " + f.package + ")");
      std::string bold = f.bold.empty() ? std::string() : FindFile(f.bold, searchDirs);
      regular_.push_back(std::make_unique<FontFace>(library_, regular, false));
      // Without a bold file, or when it is not found, the regular file is opened a second time and
      // flagged for thickening.
      bold_.push_back(std::make_unique<FontFace>(library_, bold.empty() ? regular : bold, bold.empty()));
    }
  } catch (...) {
    // A constructor that throws gets no destructor call, so the cleanup happens here, faces first.
    regular_.clear();
    bold_.clear();
    FT_Done_FreeType(library_);
    throw;
  }
  chainCount_ = static_cast<int>(regular_.size());
}

FontLibrary::~FontLibrary() {
  regular_.clear();
  bold_.clear();
  if (library_) FT_Done_FreeType(library_);
}

FontLibrary& FontLibrary::Shared() {
  static FontLibrary library(DefaultChain());
  return library;
}

int FontLibrary::FaceFor(char32_t codepoint, int preferred) const {
  if (preferred >= 0 && preferred < faceCount() && regular_[static_cast<size_t>(preferred)]->HasGlyph(codepoint))
    return preferred;
  // Stops at chainCount_, so a face added by LoadFont is used only when asked for as preferred.
  for (int i = 0; i < chainCount_; ++i)
    if (regular_[static_cast<size_t>(i)]->HasGlyph(codepoint)) return i;
  return -1;
}

std::shared_ptr<const Font> FontLibrary::FindFont(const std::string& name) const {
  for (const NamedFont& n : named_)
    if (n.font->name() == name) return n.font;
  return nullptr;
}

std::shared_ptr<const Font> FontLibrary::LoadFont(const std::string& name, const FontFile& file) {
  for (const NamedFont& n : named_) {
    if (n.font->name() != name) continue;
    if (n.regular != file.regular)
      throw std::invalid_argument("font \"" + name + "\" is already loaded from " + n.regular + ", not " +
                                  file.regular);
    return n.font;
  }
  const std::string regular = FindFile(file.regular, searchDirs_);
  if (regular.empty())
    throw std::runtime_error("font file " + file.regular + " not found below /usr/share/fonts: install the Debian package " +
                             file.package + " (apt-get install " + file.package + ")");
  int face = -1;
  // Compares resolved paths, so a second name for a file already open shares its face, including
  // the bold that face came with.
  for (size_t i = 0; i < regular_.size(); ++i)
    if (regular_[i]->path() == regular) face = static_cast<int>(i);
  if (face < 0) {
    const std::string bold = file.bold.empty() ? std::string() : FindFile(file.bold, searchDirs_);
    auto r = std::make_unique<FontFace>(library_, regular, false);
    auto b = std::make_unique<FontFace>(library_, bold.empty() ? regular : bold, bold.empty());
    // Reserving first means that neither push_back has to allocate, so a failure cannot leave half
    // a pair behind.
    regular_.reserve(regular_.size() + 1);  // the two lists never differ in length
    bold_.reserve(bold_.size() + 1);
    regular_.push_back(std::move(r));
    bold_.push_back(std::move(b));
    face = static_cast<int>(regular_.size()) - 1;
  }
  auto font = std::make_shared<const Font>(this, name, face);
  named_.push_back({file.regular, font});
  return font;
}

}  // namespace engine
