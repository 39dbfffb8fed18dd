// The load-time state of the debug variables, as two steps of loading the library:
//   QORUtDebugVariableFile      the table of saved values, the element and attribute names of
//                               the file, then the saved values read in the development stage;
//   QORUtDebugVariableRegistry  the empty registry.
// Building each object is its step and destroying it undoes the step, so the module holds them
// as members in this order, before any debug variable it builds. A variable built before them
// (another translation unit's static) finds both made on demand; after they are destroyed every
// operation that needs them does nothing. Internal to the library.
#pragma once

#include "QORUtDebugVariableFile.h"
#include "QORUtDebugVariableRegistry.h"
