/// @file
/// A scrambler of the platform's files: a reversible, length-preserving scrambling of bytes
/// under a key text. It hides a file's content from a casual look; it is obfuscation, not
/// encryption, and protects nothing against someone who has the platform. Made by
/// MRVSysScramblingFactory::GetInstance; the caller owns the object and deletes it.
#pragma once

#include <cstddef>

#include "PLXPlatformExport.h"
#include "PLXTypes.h"

/// The key text of the platform's scrambled XML files: `qorut scramble` writes them under it,
/// and readers of such files pass it to Unscramble.
inline constexpr char MRVSysXMLScramblingKey[] = "Q";

class ExportedByPLXPlatform MRVSysScrambler {
 public:
  MRVSysScrambler() = default;
  MRVSysScrambler(const MRVSysScrambler&) = delete;
  MRVSysScrambler& operator=(const MRVSysScrambler&) = delete;
  virtual ~MRVSysScrambler();

  /// Scrambles the iSize bytes at ioData in place under the key text iKey (every byte of it
  /// counts). S_OK; E_INVALIDARG, data untouched, for a null key or null data with a nonzero
  /// size. Any bytes, of any size, can be scrambled.
  virtual HRESULT Scramble(char* ioData, std::size_t iSize, const char* iKey) = 0;
  /// Gives back, in place, the bytes that Scramble under the same key turned into ioData. Any
  /// bytes can be unscrambled: bytes that were not scrambled under that key come out as other
  /// bytes of the same length, so the caller finds out by reading them. Errors as Scramble.
  virtual HRESULT Unscramble(char* ioData, std::size_t iSize, const char* iKey) = 0;
};
