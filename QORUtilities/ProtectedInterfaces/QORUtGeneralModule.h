/// @file
/// The module's own exports: the marker that tells the platform's loader this is a module of the
/// framework, and the library's version.
#pragma once

#include "QORUtGeneralExport.h"

/// The module's marker: returns 1 and does nothing else.
extern "C" ExportedByQORUtGeneral int NORBEL_ATELIER_FWK2_INTERNAL_QORUtGeneral();

/// The library's version text, as "0.1.0"; the same as the version of the shared library file.
ExportedByQORUtGeneral const char* QORUtGeneralVersion();
