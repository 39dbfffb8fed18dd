// The sort of the ear clipping's indexes: 64-bit keys that carry a 32-bit code above a vertex,
// ordered by their code.
#pragma once

#include <cstddef>
#include <cstdint>

// A key of the code iCode above the vertex iRank (at least 0).
inline std::uint64_t QORUtKey(std::uint32_t iCode, int iRank) {
  return std::uint64_t{iCode} << 32 | static_cast<std::uint32_t>(iRank);
}
inline std::uint32_t QORUtKeyCode(std::uint64_t iKey) {
  return static_cast<std::uint32_t>(iKey >> 32);
}
inline int QORUtKeyRank(std::uint64_t iKey) { return static_cast<int>(iKey & 0x7FFFFFFFu); }

// Sorts the iCount keys of ioKeys by their upper 32 bits, keeping the order of equal codes (a
// radix sort of the code's bytes); ioSpare has room for as many keys. The sorted keys end in
// ioKeys, which may have been swapped with ioSpare. Buffer: an array of keys that swaps.
template <class Buffer>
void QORUtSortKeysByCode(Buffer& ioKeys, Buffer& ioSpare, std::size_t iCount) {
  if (iCount == 0) return;
  std::size_t histogram[4][256] = {};
  for (std::size_t slot = 0; slot < iCount; ++slot) {
    const std::uint64_t code = ioKeys[slot] >> 32;
    for (int digit = 0; digit < 4; ++digit) ++histogram[digit][(code >> (8 * digit)) & 0xFFu];
  }
  for (int digit = 0; digit < 4; ++digit) {
    std::size_t* const buckets = histogram[digit];
    const int shift = 32 + 8 * digit;
    // A byte that is the same everywhere changes nothing.
    if (buckets[(ioKeys[0] >> shift) & 0xFFu] == iCount) continue;
    std::size_t start = 0;
    for (int bucket = 0; bucket < 256; ++bucket) {
      const std::size_t size = buckets[bucket];
      buckets[bucket] = start;
      start += size;
    }
    for (std::size_t slot = 0; slot < iCount; ++slot) {
      const std::uint64_t key = ioKeys[slot];
      ioSpare[buckets[(key >> shift) & 0xFFu]++] = key;
    }
    ioKeys.swap(ioSpare);
  }
}
