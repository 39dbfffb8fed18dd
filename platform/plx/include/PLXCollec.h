/// @file
/// Names shared by the platform's collections: how a collection treats its storage when it is
/// emptied.
#pragma once

namespace PLXCollec {

/// RemoveAll with ReleaseAllocation gives the storage back; with any other value the emptied
/// storage is kept for reuse. Every int is a valid value.
enum MemoryHandling : int {
  KeepAllocation = 0,
  ReleaseAllocation = 1,
};

}  // namespace PLXCollec
