/*
 * Builds each stream in a fresh buffer by appending its fields strictly in file order, so the
 * order of the calls is the layout. WriteValue picks the writer for the alternative held; the two
 * numeric writers turn their value into four little-endian bytes and share WriteBoxed, while
 * strings and byte arrays assemble their own root record. Lengths that do not fit a signed 32-bit
 * field throw std::length_error.
 */
#include "engine/serial/NrbfWriter.h"

#include <cstring>
#include <stdexcept>

#include "engine/serial/Utf8.h"

namespace engine::nrbf {
namespace {

// Goes into both the header and the root record; NrbfReader rejects a stream where the two differ.
constexpr int32_t kRootId = 1;

void AppendByte(Bytes& out, uint8_t b) { out.push_back(b); }

void AppendHeader(Bytes& out) {
  AppendByte(out, static_cast<uint8_t>(RecordType::SerializedStreamHeader));
  AppendInt32(out, kRootId);
  AppendInt32(out, -1);  // header id
  AppendInt32(out, 1);   // major version
  AppendInt32(out, 0);   // minor version
}

void AppendEnd(Bytes& out) { AppendByte(out, static_cast<uint8_t>(RecordType::MessageEnd)); }

// A boxed primitive is a system class with the single member "m_value".
Bytes WriteBoxed(std::string_view className, PrimitiveType type, const void* value4) {
  Bytes out;
  // Room for the longer of the two boxed forms, 55 bytes, without a reallocation.
  out.reserve(56);
  AppendHeader(out);
  AppendByte(out, static_cast<uint8_t>(RecordType::SystemClassWithMembersAndTypes));
  AppendInt32(out, kRootId);
  AppendLengthPrefixed(out, className);
  AppendInt32(out, 1);
  AppendLengthPrefixed(out, "m_value");
  AppendByte(out, kBinaryTypePrimitive);
  AppendByte(out, static_cast<uint8_t>(type));
  // The four bytes are copied as they are, so callers must pass them already in little-endian
  // order.
  const auto* p = static_cast<const uint8_t*>(value4);
  out.insert(out.end(), p, p + 4);
  AppendEnd(out);
  return out;
}

}  // namespace

void AppendInt32(Bytes& out, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  // Shifting the unsigned copy gives the two's complement bytes, low byte first: -1 becomes FF FF
  // FF FF.
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

void AppendLengthPrefixed(Bytes& out, std::string_view bytes) {
  // Checked before anything is appended, so `out` is unchanged when this throws.
  if (bytes.size() > 0x7FFFFFFFu) throw std::length_error("nrbf: string longer than 2 GiB");
  auto n = static_cast<uint32_t>(bytes.size());
  // The body runs at least once, so an empty string still gets its single 00 length byte. A length
  // of 300 is written as AC 02.
  do {
    uint8_t group = n & 0x7F;
    n >>= 7;
    if (n != 0) group |= 0x80;
    out.push_back(group);
  } while (n != 0);
  out.insert(out.end(), bytes.begin(), bytes.end());
}

Bytes WriteInt32(int32_t value) {
  uint8_t le[4];
  const auto u = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) le[i] = static_cast<uint8_t>(u >> (8 * i));
  return WriteBoxed("System.Int32", PrimitiveType::Int32, le);
}

Bytes WriteSingle(float value) {
  uint32_t bits;
  // Takes the bit pattern, not the rounded number: 1.0f is 0x3F800000 and goes out as 00 00 80 3F.
  std::memcpy(&bits, &value, 4);
  uint8_t le[4];
  for (int i = 0; i < 4; ++i) le[i] = static_cast<uint8_t>(bits >> (8 * i));
  return WriteBoxed("System.Single", PrimitiveType::Single, le);
}

Bytes WriteString(std::string_view utf8) {
  // Must come before the length is written, because a replacement can change the size: one stray
  // byte becomes three.
  const std::string clean = SanitizeUtf8(utf8);
  Bytes out;
  // Besides the header and text there are at most 11 bytes: kind, four of id, up to five of
  // length, and the end marker.
  out.reserve(kHeaderSize + 12 + clean.size());
  AppendHeader(out);
  AppendByte(out, static_cast<uint8_t>(RecordType::BinaryObjectString));
  AppendInt32(out, kRootId);
  AppendLengthPrefixed(out, clean);
  AppendEnd(out);
  return out;
}

Bytes WriteValue(const Value& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return WriteInt32(*i);
  if (const auto* f = std::get_if<float>(&value)) return WriteSingle(*f);
  return WriteString(std::get<std::string>(value));
}

Bytes WriteByteArray(std::span<const uint8_t> bytes) {
  if (bytes.size() > 0x7FFFFFFFu) throw std::length_error("nrbf: byte array longer than 2 GiB");
  Bytes out;
  // The 10 covers the record kind, the id, the count and the element type (1 + 4 + 4 + 1); the
  // last 1 is the end marker.
  out.reserve(kHeaderSize + 10 + bytes.size() + 1);
  AppendHeader(out);
  AppendByte(out, static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
  AppendInt32(out, kRootId);
  AppendInt32(out, static_cast<int32_t>(bytes.size()));
  AppendByte(out, static_cast<uint8_t>(PrimitiveType::Byte));
  out.insert(out.end(), bytes.begin(), bytes.end());
  AppendEnd(out);
  return out;
}

}  // namespace engine::nrbf
