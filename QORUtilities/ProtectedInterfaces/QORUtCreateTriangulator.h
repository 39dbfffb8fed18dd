/// @file
/// Creates the library's triangulator (see QORUtTriangulatorImpl for what it does).
#pragma once

#include "QORIUtTriangulator.h"
#include "QORUtGeneralExport.h"

/// A handle holding the only reference to a new triangulator; empty when memory is exhausted.
ExportedByQORUtGeneral QORIUtTriangulator_var QORUtCreateTriangulator();
