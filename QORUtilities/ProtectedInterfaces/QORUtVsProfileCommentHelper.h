/// @file
/// Marks a profiled scope with a comment for an outside profiler; does nothing in this library.
#pragma once

#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtVsProfileCommentHelper {
 public:
  /// Keeps iComment (not a copy: the text must outlive the helper).
  explicit QORUtVsProfileCommentHelper(const char* iComment);
  QORUtVsProfileCommentHelper(const QORUtVsProfileCommentHelper&) = default;
  QORUtVsProfileCommentHelper& operator=(const QORUtVsProfileCommentHelper& iOther);
  ~QORUtVsProfileCommentHelper();

 private:
  const char* _comment;
};
