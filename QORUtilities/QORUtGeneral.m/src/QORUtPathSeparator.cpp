/*
 * Provides the separator between the folders of a path list.
 */
#include "QORUtPathSeparator.h"

namespace {

const PLXUnicodeString gPathSeparator(";");

}  // namespace

const PLXUnicodeString& QORUtPathSeparator = gPathSeparator;
