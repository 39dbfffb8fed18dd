/// @file
/// Call points for an outside profiler. In this library they do nothing; code keeps them so that a
/// profiling build can hook in without touching its callers.
#pragma once

#include "QORUtGeneralExport.h"

ExportedByQORUtGeneral void QORUtVsHelperStartProfile();
ExportedByQORUtGeneral void QORUtVsHelperStopfile();
ExportedByQORUtGeneral void QORUtVsHelperAddCommentMark(const char* iComment);

/// Marks a profiled scope; holds whether profiling was asked for.
class ExportedByQORUtGeneral QORUtVsProfileHelper {
 public:
  QORUtVsProfileHelper();
  explicit QORUtVsProfileHelper(bool iProfile);
  QORUtVsProfileHelper(const QORUtVsProfileHelper&) = default;
  QORUtVsProfileHelper& operator=(const QORUtVsProfileHelper& iOther);
  ~QORUtVsProfileHelper();

 private:
  bool _profile;
};
