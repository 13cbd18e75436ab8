#pragma once
// The values the save store keeps: what a single MS-NRBF stream may hold as
// its root, and the record bytes that identify them.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine::nrbf {

using Bytes = std::vector<uint8_t>;

// A boxed 32-bit integer, a boxed 32-bit float, or a string.
using Value = std::variant<int32_t, float, std::string>;

// Record type bytes (MS-NRBF 2.1.2.1) of the records we read and write.
enum class RecordType : uint8_t {
  SerializedStreamHeader = 0x00,
  SystemClassWithMembersAndTypes = 0x04,
  BinaryObjectString = 0x06,
  MessageEnd = 0x0B,
  ArraySinglePrimitive = 0x0F,
};

// Primitive type bytes (MS-NRBF 2.1.2.3).
enum class PrimitiveType : uint8_t {
  Byte = 0x02,
  Int32 = 0x08,
  Single = 0x0B,
};

// The member kind byte for a primitive member (MS-NRBF 2.1.2.2).
inline constexpr uint8_t kBinaryTypePrimitive = 0x00;

inline constexpr int kHeaderSize = 17;

}  // namespace engine::nrbf
