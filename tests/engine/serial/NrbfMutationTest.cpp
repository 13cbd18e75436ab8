// Thousands of damaged streams through the reader: none may crash, read
// out of bounds (the sanitizer build checks), or allocate more than the
// stream could hold.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "engine/serial/Utf8.h"

namespace {
std::atomic<size_t> gLargestAllocation{0};
std::atomic<bool> gTracking{false};
}  // namespace

void* operator new(size_t n) {
  if (gTracking.load(std::memory_order_relaxed)) {
    size_t prev = gLargestAllocation.load(std::memory_order_relaxed);
    while (n > prev && !gLargestAllocation.compare_exchange_weak(prev, n)) {
    }
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The replacement pair above allocates with malloc, so free is the match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace engine::nrbf {
namespace {

// Bit flips, byte overwrites with edge values, truncation, insertion,
// deletion and spliced length fields, seeded so every run is the same.
Bytes Mutate(const Bytes& seed, std::mt19937& rng) {
  Bytes s = seed;
  const int edits = 1 + static_cast<int>(rng() % 4);
  static const uint8_t kEdgeBytes[] = {0x00, 0x01, 0x02, 0x04, 0x06, 0x07, 0x08, 0x0B,
                                       0x0F, 0x7F, 0x80, 0xFF, 0xFE, 0xC3};
  for (int e = 0; e < edits; ++e) {
    const size_t pos = s.empty() ? 0 : rng() % s.size();
    switch (rng() % 7) {
      case 0:
        if (!s.empty()) s[pos] ^= static_cast<uint8_t>(1u << (rng() % 8));
        break;
      case 1:
        if (!s.empty()) s[pos] = kEdgeBytes[rng() % std::size(kEdgeBytes)];
        break;
      case 2:
        s.resize(pos);
        break;
      case 3:
        s.insert(s.begin() + static_cast<long>(pos), static_cast<uint8_t>(rng()));
        break;
      case 4:
        if (!s.empty()) s.erase(s.begin() + static_cast<long>(pos));
        break;
      case 5:
        // A length-like int32 written somewhere.
        if (s.size() >= 4) {
          const size_t at = rng() % (s.size() - 3);
          const uint32_t v = rng() % 2 ? 0x7FFFFFFFu : rng();
          for (int i = 0; i < 4; ++i) s[at + i] = static_cast<uint8_t>(v >> (8 * i));
        }
        break;
      default:
        s.push_back(static_cast<uint8_t>(rng()));
        break;
    }
  }
  return s;
}

TEST(NrbfMutation, ThousandsOfDamagedStreamsFailSoftly) {
  const Bytes inners[] = {WriteInt32(123456), WriteSingle(-0.25f), WriteString("short"),
                          WriteString(std::string(700, 'L'))};
  std::vector<Bytes> seeds;
  for (const auto& inner : inners) {
    seeds.push_back(inner);
    seeds.push_back(WriteByteArray(inner));
  }
  std::mt19937 rng(20240611u);
  size_t accepted = 0;
  gLargestAllocation = 0;
  gTracking = true;
  for (int i = 0; i < 20000; ++i) {
    const Bytes& seed = seeds[static_cast<size_t>(i) % seeds.size()];
    const Bytes m = Mutate(seed, rng);
    if (auto v = ReadValue(m)) {
      ++accepted;
      if (const auto* s = std::get_if<std::string>(&*v)) {
        ASSERT_TRUE(IsValidUtf8(*s));
      }
    }
    if (auto inner = ReadByteArray(m)) {
      ASSERT_LE(inner->size(), m.size());
      (void)ReadValue(*inner);
    }
  }
  gTracking = false;
  // Nothing larger than a few times the biggest stream was ever requested.
  EXPECT_LT(gLargestAllocation.load(), 8u * 1024u);
  // Some mutations (a changed digit, a changed header id) stay valid.
  EXPECT_GT(accepted, 0u);
}

}  // namespace
}  // namespace engine::nrbf
