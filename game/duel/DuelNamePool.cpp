/*
 * Works on names as Unicode code points rather than bytes, so that counting and cutting cannot
 * split a character. Next is the shared decoder: Length counts what it accepts, and
 * CleanPlayerName collects it, trims and cuts the list, then encodes it again with Append.
 * RandomName uses Length to leave out entries that are too short. The only state is the built-in
 * name list, which does not change once it is built.
 */
#include "game/duel/DuelNamePool.h"

#include "game/duel/SaveKeys.h"

namespace cubedig::DuelNamePool {

namespace {

// Decodes one code point at `i`; false on a broken sequence (i moves past it).
bool Next(const std::string& s, size_t& i, char32_t& out) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra = 0;
  // The lead byte gives the top bits and the number of bytes to follow. C3 A9 starts with 3 and
  // one follower, then becomes 3 * 64 + 0x29 = 0xE9.
  if (b < 0x80) out = b;
  else if ((b & 0xE0) == 0xC0) { out = b & 0x1F; extra = 1; }
  else if ((b & 0xF0) == 0xE0) { out = b & 0x0F; extra = 2; }
  else if ((b & 0xF8) == 0xF0) { out = b & 0x07; extra = 3; }
  else { ++i; return false; }
  // A sequence that would run past the end finishes the scan, so the loop below cannot read
  // outside the string.
  if (i + static_cast<size_t>(extra) >= s.size() && extra > 0) {
    i = s.size();
    return false;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((c & 0xC0) != 0x80) {
      // Stops on the offending byte instead of past it, as that byte may begin a valid character.
      i += static_cast<size_t>(k);
      return false;
    }
    out = (out << 6) | (c & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return out <= 0x10FFFF && !(out >= 0xD800 && out <= 0xDFFF);
}

void Append(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029; }

}  // namespace

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = {
      "DigDug77",  "Marta",     "Kovo",      "PixelPete", "Sunny_B",  "Ilsa",      "RockyRoad", "Nadia",
      "Tomek",     "Quarry_Q",  "Lumi",      "Bram",      "Ottilie",  "CubeCrush", "Zed",       "Farouk",
      "Hana",      "Joaquín",   "Søren",     "Émile",     "Dragan",   "Ayşe",      "Priya",     "Kwame",
      "Мирон",     "Злата",     "Άρης",      "Δανάη",     "ملاك",     "يوسف",      "สมชาย",     "ดารุณี",
      "נועה",      "אורי",      "小龙",      "美玲",      "阿杰",     "さくら",    "ハルト",    "민준",
      "서연",      "Budi",      "Sari",      "Giulia",    "Thiago",   "Luana",     "Friedrich", "Céline"};
  return names;
}

int Length(const std::string& utf8) {
  int n = 0;
  size_t i = 0;
  char32_t c;
  while (i < utf8.size())
    if (Next(utf8, i, c)) ++n;
  return n;
}

std::string RandomName(engine::Random& rng, const std::vector<std::string>& pool) {
  std::vector<const std::string*> usable;
  for (const std::string& name : pool)
    if (Length(name) > 1) usable.push_back(&name);
  if (usable.empty()) return "Rival";
  return *usable[static_cast<size_t>(rng.Range(0, static_cast<int>(usable.size())))];
}

std::string CleanPlayerName(const std::string& typed) {
  std::vector<char32_t> kept;
  size_t i = 0;
  char32_t c;
  while (i < typed.size())
    if (Next(typed, i, c) && !IsControl(c)) kept.push_back(c);
  auto blank = [](char32_t ch) { return ch == U' ' || ch == 0xA0 || ch == 0x3000; };
  size_t b = 0, e = kept.size();
  while (b < e && blank(kept[b])) ++b;
  while (e > b && blank(kept[e - 1])) --e;
  // Counted in code points: 20 kept characters lose the last four, whatever their size in bytes.
  if (e - b > static_cast<size_t>(kMaxNameLength)) e = b + kMaxNameLength;
  std::string out;
  for (size_t k = b; k < e; ++k) Append(out, kept[k]);
  // Trimming after the cut keeps a name that ended in a blank tidy.
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out.empty() ? std::string(DuelKeys::DefaultPlayerName) : out;
}

}  // namespace cubedig::DuelNamePool
