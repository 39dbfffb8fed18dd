/*
 * Offers profiling calls that do nothing: the three free functions have empty bodies, and the
 * helper object only carries a flag, true unless the caller passes another.
 */
#include "QORUtVsProfileHelper.h"

#include "QORUtVsProfileCommentHelper.h"

void QORUtVsHelperStartProfile() {}

void QORUtVsHelperStopfile() {}

void QORUtVsHelperAddCommentMark(const char*) {}

QORUtVsProfileHelper::QORUtVsProfileHelper() : _profile(true) {}

QORUtVsProfileHelper::QORUtVsProfileHelper(bool iProfile) : _profile(iProfile) {}

QORUtVsProfileHelper& QORUtVsProfileHelper::operator=(const QORUtVsProfileHelper& iOther) {
  _profile = iOther._profile;
  return *this;
}

QORUtVsProfileHelper::~QORUtVsProfileHelper() = default;
