#pragma once
// Writes the few MS-NRBF streams the save store uses, byte for byte as
// .NET's BinaryFormatter writes them: a header with root id 1, one root
// record with object id 1, and the message end.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/serial/NrbfValue.h"

namespace engine::nrbf {

// The stream of a boxed Int32 (54 bytes), a boxed Single (55 bytes) or a
// string. Text that is not well-formed UTF-8 is stored with U+FFFD in place
// of each broken sequence.
Bytes WriteValue(const Value& value);
Bytes WriteInt32(int32_t value);
Bytes WriteSingle(float value);
Bytes WriteString(std::string_view utf8);

// The stream of a byte[] holding `bytes`.
Bytes WriteByteArray(std::span<const uint8_t> bytes);

// Appends a length-prefixed string (7-bit encoded byte count, then the bytes).
void AppendLengthPrefixed(Bytes& out, std::string_view bytes);
void AppendInt32(Bytes& out, int32_t value);

}  // namespace engine::nrbf
