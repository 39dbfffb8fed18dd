/// @file
/// The separator of every path list of the library: ";", one character. Built when the library is
/// loaded.
#pragma once

#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"

ExportedByQORUtGeneral extern const PLXUnicodeString& QORUtPathSeparator;
