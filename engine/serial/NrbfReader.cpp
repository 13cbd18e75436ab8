/*
 * Decodes a stream in one forward pass over a cursor that never copies its input. Both entry
 * points take the same path: ReadHeader yields the root id, the root record must carry that id,
 * its payload is read, and ReadEnd closes the stream. A failed cursor read is sticky: it returns
 * zero or an empty span and makes later reads fail too, so callers may read several fields before
 * testing ok().
 */
#include "engine/serial/NrbfReader.h"

#include <cstring>
#include <string_view>

#include "engine/serial/Utf8.h"

namespace engine::nrbf {
namespace {

// A bounds-checked cursor; every read fails softly once anything is off.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> data) : data_(data) {}

  bool ok() const { return ok_; }
  // Gives 0 after a failure, so a positive length compared with it is rejected as well.
  size_t remaining() const { return ok_ ? data_.size() - pos_ : 0; }
  bool AtEnd() const { return ok_ && pos_ == data_.size(); }

  uint8_t Byte() {
    if (!Need(1)) return 0;
    return data_[pos_++];
  }
  int32_t Int32() {
    if (!Need(4)) return 0;
    uint32_t u = 0;
    // Little-endian whatever the host's byte order: bytes 01 02 00 00 give 0x0201, or 513.
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(u);
  }
  std::span<const uint8_t> Take(size_t n) {
    if (!Need(n)) return {};
    auto s = data_.subspan(pos_, n);
    pos_ += n;
    return s;
  }
  // 7 bits per byte, low group first; at most five bytes and at most
  // int32 max, as .NET's BinaryReader accepts.
  std::optional<size_t> Length7Bit() {
    uint32_t value = 0;
    for (int i = 0; i < 5; ++i) {
      const uint8_t b = Byte();
      if (!ok_) return std::nullopt;
      // The fifth group starts at bit 28, so only three bits fit below the sign bit of an int32.
      // The test also rejects a fifth byte with its continuation bit set.
      if (i == 4 && b > 0x07) return Fail();
      // For example AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
      value |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if ((b & 0x80) == 0) {
        if (value > 0x7FFFFFFFu) return Fail();
        return value;
      }
    }
    return Fail();
  }
  std::optional<std::string_view> LengthPrefixed() {
    auto n = Length7Bit();
    if (!n) return std::nullopt;
    auto bytes = Take(*n);
    if (!ok_) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  std::nullopt_t Fail() {
    ok_ = false;
    return std::nullopt;
  }

 private:
  bool Need(size_t n) {
    // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + n could with a
    // huge n.
    if (!ok_ || data_.size() - pos_ < n) ok_ = false;
    return ok_;
  }
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// The header; returns the root object id.
std::optional<int32_t> ReadHeader(Cursor& in) {
  if (in.Byte() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) return in.Fail();
  const int32_t rootId = in.Int32();
  in.Int32();  // header id: -1 from .NET, not meaningful to us
  const int32_t major = in.Int32();
  const int32_t minor = in.Int32();
  if (!in.ok() || major != 1 || minor != 0 || rootId <= 0) return in.Fail();
  return rootId;
}

bool ReadEnd(Cursor& in) {
  // The order matters: Byte() must consume the marker before AtEnd() looks for leftovers. After a
  // failed read Byte() gives 0, which is not the marker.
  return in.Byte() == static_cast<uint8_t>(RecordType::MessageEnd) && in.AtEnd();
}

}  // namespace

// The fields come in a fixed order: record kind, object id, element count, element type, elements.
// Nothing is copied out until the end marker has been checked.
std::optional<Bytes> ReadByteArray(std::span<const uint8_t> stream) {
  Cursor in(stream);
  const auto rootId = ReadHeader(in);
  if (!rootId) return std::nullopt;
  if (in.Byte() != static_cast<uint8_t>(RecordType::ArraySinglePrimitive)) return std::nullopt;
  if (in.Int32() != *rootId) return std::nullopt;
  const int32_t length = in.Int32();
  if (in.Byte() != static_cast<uint8_t>(PrimitiveType::Byte) || !in.ok()) return std::nullopt;
  // A count equal to remaining() passes here but leaves no byte for the marker, so ReadEnd then
  // rejects the stream.
  if (length < 0 || static_cast<size_t>(length) > in.remaining()) return std::nullopt;
  auto elements = in.Take(static_cast<size_t>(length));
  if (!ReadEnd(in)) return std::nullopt;
  return Bytes(elements.begin(), elements.end());
}

std::optional<Value> ReadValue(std::span<const uint8_t> stream) {
  Cursor in(stream);
  const auto rootId = ReadHeader(in);
  if (!rootId) return std::nullopt;
  const uint8_t record = in.Byte();
  if (!in.ok()) return std::nullopt;

  // A string root has no class or member description: the id is followed directly by the prefixed
  // text.
  if (record == static_cast<uint8_t>(RecordType::BinaryObjectString)) {
    if (in.Int32() != *rootId) return std::nullopt;
    auto text = in.LengthPrefixed();
    if (!text || !ReadEnd(in)) return std::nullopt;
    return Value(SanitizeUtf8(*text));
  }

  if (record != static_cast<uint8_t>(RecordType::SystemClassWithMembersAndTypes)) return std::nullopt;
  if (in.Int32() != *rootId) return std::nullopt;
  const auto className = in.LengthPrefixed();
  if (!className) return std::nullopt;
  PrimitiveType expected;
  // The class name fixes which primitive type byte must follow further on; a stream where the two
  // disagree is refused.
  if (*className == "System.Int32") {
    expected = PrimitiveType::Int32;
  } else if (*className == "System.Single") {
    expected = PrimitiveType::Single;
  } else {
    return std::nullopt;
  }
  if (in.Int32() != 1) return std::nullopt;
  const auto member = in.LengthPrefixed();
  if (!member || *member != "m_value") return std::nullopt;
  if (in.Byte() != kBinaryTypePrimitive) return std::nullopt;
  if (in.Byte() != static_cast<uint8_t>(expected)) return std::nullopt;
  // Both kinds have a four-byte payload, so it is read as an integer first and only a Single is
  // reinterpreted below.
  const int32_t raw = in.Int32();
  if (!ReadEnd(in)) return std::nullopt;
  if (expected == PrimitiveType::Int32) return Value(raw);
  float f;
  const auto bits = static_cast<uint32_t>(raw);
  // Copies the bit pattern rather than converting the number: 0x3F800000 becomes 1.0f, not
  // 1065353216.0f.
  std::memcpy(&f, &bits, 4);
  return Value(f);
}

}  // namespace engine::nrbf
