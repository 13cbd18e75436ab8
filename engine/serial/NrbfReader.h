#pragma once
// Reads the few MS-NRBF streams the save store uses, and nothing else: a
// stream header (version 1.0), exactly one root record of the expected
// kind whose object id is the header's root id, the message end, and no
// trailing bytes. Anything else is "no value". Length fields are checked
// against the bytes actually present before anything is allocated, so a
// damaged file cannot make the reader ask for gigabytes.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/serial/NrbfValue.h"

namespace engine::nrbf {

// The elements of a stream whose root is a byte[]; nullopt otherwise.
std::optional<Bytes> ReadByteArray(std::span<const uint8_t> stream);

// The value of a stream whose root is a boxed Int32, a boxed Single or a
// string; nullopt otherwise. Broken UTF-8 reads with U+FFFD replacements.
std::optional<Value> ReadValue(std::span<const uint8_t> stream);

}  // namespace engine::nrbf
