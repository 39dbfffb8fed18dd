/// @file
/// A guard that puts the numeric category of the C runtime's locale to "C" for its lifetime, so
/// that numbers are read and written with a point, and restores the previous numeric locale when
/// it goes. The other categories are not touched.
#pragma once

#include "QORUtGeneralExport.h"
#include "QORUtScopedLocaleChanger.h"

class ExportedByQORUtGeneral QORUtScopedNumericLocaleChanger : public QORUtScopedLocaleChanger {
 public:
  QORUtScopedNumericLocaleChanger();
};
