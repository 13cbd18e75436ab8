/*
 * Turns a list of file writes and deletes into one checksummed block and back. The encoder appends
 * the entries in order and hashes all of it last; the decoder verifies that hash before it parses
 * a single entry, then walks the body with one position that must land exactly on its end. A
 * failed check discards the entries decoded so far, so a caller gets the complete list or nothing.
 */
#include "engine/serial/SaveJournal.h"

#include <algorithm>

namespace engine {
namespace {

// "CDJ1", u32 count, then per entry: u8 kind (1 write, 0 delete), u32
// name length, the file name within "default", u32 data length, the
// file's bytes; then the FNV-1a 64 of everything before it.

constexpr uint8_t kMagic[4] = {'C', 'D', 'J', '1'};

// Encoder and decoder share this function, so changing either constant makes journals already on
// disk unreadable.
uint64_t Fnv(std::span<const uint8_t> b) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t c : b) h = (h ^ c) * 1099511628211ull;
  return h;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> EncodeJournal(const std::vector<JournalEntry>& entries) {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  PutU32(out, static_cast<uint32_t>(entries.size()));
  for (const JournalEntry& e : entries) {
    out.push_back(e.file ? 1 : 0);
    PutU32(out, static_cast<uint32_t>(e.name.size()));
    out.insert(out.end(), e.name.begin(), e.name.end());
    // A delete still writes a zero length, so both kinds have the same shape. An empty file also
    // has length 0 and differs only by its kind byte.
    PutU32(out, e.file ? static_cast<uint32_t>(e.file->size()) : 0u);
    if (e.file) out.insert(out.end(), e.file->begin(), e.file->end());
  }
  // Taken before its own eight bytes are appended, matching the range the decoder hashes.
  const uint64_t h = Fnv(out);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(h >> (8 * i)));
  return out;
}

bool IsKeyFileName(std::string_view n) {
  // More than four characters means that a bare ".sav" does not count as a name.
  return n.size() > 4 && n.size() < 4096 && n.ends_with(".sav") && n.find('/') == std::string_view::npos &&
         n.find('\0') == std::string_view::npos && n != ".." && n != ".";
}

std::optional<std::vector<JournalEntry>> DecodeJournal(std::span<const uint8_t> b) {
  // 16 bytes is an empty journal: magic, count and hash (4 + 4 + 8). The size test comes first so
  // that the magic comparison stays inside the data.
  if (b.size() < 16 || !std::equal(kMagic, kMagic + 4, b.begin())) return std::nullopt;
  const size_t body = b.size() - 8;
  uint64_t h = 0;
  for (int i = 0; i < 8; ++i) h |= static_cast<uint64_t>(b[body + i]) << (8 * i);
  if (h != Fnv(b.first(body))) return std::nullopt;
  size_t pos = 4;
  auto u32 = [&](uint32_t& v) {
    // pos never exceeds body, so the difference cannot wrap.
    if (body - pos < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[pos + i]) << (8 * i);
    pos += 4;
    return true;
  };
  uint32_t count = 0;
  if (!u32(count)) return std::nullopt;
  // Nothing is reserved from `count`: an inflated count runs out of bytes in the loop instead of
  // causing a large allocation.
  std::vector<JournalEntry> entries;
  for (uint32_t i = 0; i < count; ++i) {
    if (pos >= body) return std::nullopt;
    const uint8_t kind = b[pos++];
    uint32_t len = 0;
    if (kind > 1 || !u32(len) || body - pos < len) return std::nullopt;
    JournalEntry e;
    e.name.assign(reinterpret_cast<const char*>(b.data() + pos), len);
    pos += len;
    if (!IsKeyFileName(e.name) || !u32(len) || body - pos < len) return std::nullopt;
    if (kind == 1) e.file = std::vector<uint8_t>(b.begin() + static_cast<long>(pos), b.begin() + static_cast<long>(pos + len));
    pos += len;
    entries.push_back(std::move(e));
  }
  // Bytes left between the last entry and the hash mean that the count and the content disagree.
  if (pos != body) return std::nullopt;
  return entries;
}

}  // namespace engine
