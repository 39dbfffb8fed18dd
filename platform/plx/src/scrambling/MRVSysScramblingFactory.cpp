#include "MRVSysScramblingFactory.h"

#include <cstdint>
#include <new>

namespace {

// The file scrambling (docs/scrambling.md): each byte is mixed with a key stream drawn from
// the key text and the data size, then chained to the scrambled byte before it, so that equal
// plain bytes do not show as equal scrambled bytes.
class FileScrambler final : public MRVSysScrambler {
 public:
  HRESULT Scramble(char* ioData, std::size_t iSize, const char* iKey) override {
    if (!iKey || (!ioData && iSize > 0)) return E_INVALIDARG;
    KeyStream stream(iKey, iSize);
    auto* bytes = reinterpret_cast<unsigned char*>(ioData);
    unsigned char previous = kChainStart;
    for (std::size_t i = 0; i < iSize; ++i) {
      previous = static_cast<unsigned char>((bytes[i] ^ stream.Next()) + previous);
      bytes[i] = previous;
    }
    return S_OK;
  }

  HRESULT Unscramble(char* ioData, std::size_t iSize, const char* iKey) override {
    if (!iKey || (!ioData && iSize > 0)) return E_INVALIDARG;
    KeyStream stream(iKey, iSize);
    auto* bytes = reinterpret_cast<unsigned char*>(ioData);
    unsigned char previous = kChainStart;
    for (std::size_t i = 0; i < iSize; ++i) {
      const unsigned char scrambled = bytes[i];
      bytes[i] = static_cast<unsigned char>(static_cast<unsigned char>(scrambled - previous) ^
                                            stream.Next());
      previous = scrambled;
    }
    return S_OK;
  }

 private:
  static constexpr unsigned char kChainStart = 0xA5;

  // SplitMix64 seeded with the FNV-1a hash of the key text and the data size; its outputs give
  // eight key bytes each, lowest byte first.
  class KeyStream {
   public:
    KeyStream(const char* iKey, std::size_t iSize) {
      std::uint64_t hash = 0xCBF29CE484222325u;
      for (const char* c = iKey; *c; ++c) {
        hash ^= static_cast<unsigned char>(*c);
        hash *= 0x100000001B3u;
      }
      _state = hash ^ (static_cast<std::uint64_t>(iSize) * kGolden);
    }

    unsigned char Next() {
      if (_left == 0) {
        _state += kGolden;
        std::uint64_t z = _state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        _word = z ^ (z >> 31);
        _left = 8;
      }
      const auto byte = static_cast<unsigned char>(_word & 0xFFu);
      _word >>= 8;
      --_left;
      return byte;
    }

   private:
    static constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15u;
    std::uint64_t _state = 0;
    std::uint64_t _word = 0;
    int _left = 0;
  };
};

}  // namespace

HRESULT MRVSysScramblingFactory::GetInstance(MRVSysScrambler*& oScrambler, int iKind) {
  oScrambler = nullptr;
  if (iKind != FileScrambling) return E_FAIL;
  oScrambler = new (std::nothrow) FileScrambler();
  return oScrambler ? S_OK : E_OUTOFMEMORY;
}
