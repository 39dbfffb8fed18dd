/// @file
/// Hands out the platform's scramblers by kind. Kind 1 is the scrambling of the platform's
/// files (see docs/scrambling.md); no other kind exists.
#pragma once

#include "MRVSysScrambler.h"

class ExportedByPLXPlatform MRVSysScramblingFactory {
 public:
  /// The kind of the file scrambling.
  static constexpr int FileScrambling = 1;

  /// A new scrambler of kind iKind into oScrambler, which the caller deletes; S_OK. E_FAIL with
  /// oScrambler null for an unknown kind; E_OUTOFMEMORY with it null when none could be made.
  static HRESULT GetInstance(MRVSysScrambler*& oScrambler, int iKind);

  MRVSysScramblingFactory() = delete;
};
