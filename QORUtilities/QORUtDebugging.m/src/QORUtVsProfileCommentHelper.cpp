/*
 * Holds a comment pointer without owning the text: copies share it, and destruction clears the
 * pointer but frees nothing.
 */
#include "QORUtVsProfileCommentHelper.h"

QORUtVsProfileCommentHelper::QORUtVsProfileCommentHelper(const char* iComment)
    : _comment(iComment) {}

QORUtVsProfileCommentHelper& QORUtVsProfileCommentHelper::operator=(
    const QORUtVsProfileCommentHelper& iOther) {
  _comment = iOther._comment;
  return *this;
}

QORUtVsProfileCommentHelper::~QORUtVsProfileCommentHelper() { _comment = nullptr; }
