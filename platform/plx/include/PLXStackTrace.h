/// @file
/// Call stacks of the running thread: PLXStackTrace::GetTrace records one into a
/// PLXBasicStackTrace, which prints it onto an open C file, one frame a line.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "PLXPlatformExport.h"

class ExportedByPLXPlatform PLXBasicStackTrace {
 public:
  PLXBasicStackTrace();
  PLXBasicStackTrace(const PLXBasicStackTrace&);
  PLXBasicStackTrace& operator=(const PLXBasicStackTrace&);
  virtual ~PLXBasicStackTrace();

  /// The number of frames recorded, innermost first.
  int GetFrameCount() const { return static_cast<int>(_frames.size()); }
  /// The return address of frame iIndex (0-based), or null outside the trace.
  void* GetFrame(int iIndex) const;
  /// The text of frame iIndex: "\#\<n\> 0x\<address\> \<function\>+0x\<offset\> (\<module\>)", or
  /// the module and offset alone when the function has no exported name.
  std::string GetFrameText(int iIndex) const;
  /// Writes every frame's text and a line feed onto iFile (nothing for null); a stream that is
  /// wide-oriented gets the same text with characters outside ASCII written as "?".
  void Print(std::FILE* iFile) const;

 private:
  friend class PLXStackTrace;
  std::vector<void*> _frames;
};

class ExportedByPLXPlatform PLXStackTrace {
 public:
  /// Records the calling thread's stack into oTrace, replacing what it held, starting at the
  /// caller of GetTrace after iSkipFrames more frames, at most iMaxFrames (capped at 256).
  /// Returns the number of frames recorded.
  static int GetTrace(PLXBasicStackTrace& oTrace, int iSkipFrames = 0, int iMaxFrames = 64);
};
