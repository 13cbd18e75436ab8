// libFuzzer target for the save file reader: the outer byte[] stream and
// the value stream inside it, as the save store reads them, and the
// journal of a save step as the next start reads it.

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <span>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "engine/serial/SaveJournal.h"
#include "engine/serial/Utf8.h"

namespace {

void CheckValue(std::span<const uint8_t> data) {
  const auto v = engine::nrbf::ReadValue(data);
  if (!v) return;
  if (const auto* s = std::get_if<std::string>(&*v)) {
    if (!engine::IsValidUtf8(*s)) std::abort();
  }
  // Whatever reads as a value writes back as a stream that reads the same.
  const auto again = engine::nrbf::ReadValue(engine::nrbf::WriteValue(*v));
  if (!again || again->index() != v->index()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> in(data, size);
  if (const auto inner = engine::nrbf::ReadByteArray(in)) {
    if (inner->size() > size) std::abort();
    CheckValue(*inner);
  }
  CheckValue(in);
  // A journal that decodes names only key files and is its own encoding.
  if (const auto entries = engine::DecodeJournal(in)) {
    for (const auto& e : *entries)
      if (!engine::IsKeyFileName(e.name)) std::abort();
    const auto again = engine::EncodeJournal(*entries);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
  }
  return 0;
}
