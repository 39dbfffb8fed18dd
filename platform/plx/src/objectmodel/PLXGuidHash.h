// Hashing and comparing GUIDs as two 64-bit words, for the platform's tables keyed by
// identifier: lookups by identifier happen on every query, so each stays a few instructions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "PLXTypes.h"

namespace plx_guid {

struct Words {
  std::uint64_t low;
  std::uint64_t high;
};
static_assert(sizeof(GUID) == sizeof(Words));

inline Words WordsOf(const GUID& iGuid) {
  Words words;
  std::memcpy(&words, &iGuid, sizeof words);
  return words;
}

struct Hash {
  std::size_t operator()(const GUID& iGuid) const {
    const Words words = WordsOf(iGuid);
    std::uint64_t hash = words.low ^ (words.high * 0x9e3779b97f4a7c15ull);
    hash ^= hash >> 29;
    return static_cast<std::size_t>(hash * 0xbf58476d1ce4e5b9ull);
  }
};

struct Equal {
  bool operator()(const GUID& iLeft, const GUID& iRight) const {
    const Words left = WordsOf(iLeft);
    const Words right = WordsOf(iRight);
    return left.low == right.low && left.high == right.high;
  }
};

}  // namespace plx_guid
