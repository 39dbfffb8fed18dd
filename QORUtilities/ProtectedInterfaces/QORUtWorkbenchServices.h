/// @file
/// The names of the application's workbenches, in one place: a function per workbench that gives
/// its name and a predicate that recognises it (exact, case-sensitive), the groups of the
/// application's own and test workbenches, and the lookup of the component that describes a
/// workbench's properties.
#pragma once

#include "PLXString.h"
#include "QORUtGeneralExport.h"

class QORIUtWorkbenchProperties;

class ExportedByQORUtGeneral QORUtWorkbenchServices {
 public:
  QORUtWorkbenchServices() = delete;

  static PLXString GetQORVNTMechanicalEngineeringWorkbenchName();
  static PLXString GetQORAECEngineeringWorkbenchName();
  static PLXString GetQORBuildingWorkbenchName();
  static PLXString GetQORDbgQuilloWorkbenchName();
  static PLXString GetQORIndustrialWorkbenchName();
  static PLXString GetQORMBDWorkbenchName();
  static PLXString GetQORMechanicalWorkbenchName();
  static PLXString GetQORMotionAnimWorkbenchName();
  static PLXString GetQORSketchMotionWorkbenchName();
  static PLXString GetQORTestDbgQuilloWorkbenchName();
  static PLXString GetQORTestIndustrialWorkbenchName();
  static PLXString GetQORTestMechanicalWorkbenchName();
  static PLXString GetQORTestMotionAnimWorkbenchName();

  static bool IsVNTMEWorkbench(const PLXString& iName);
  static bool IsQORAECEngineeringWorkbench(const PLXString& iName);
  static bool IsQORBuildingWorkbench(const PLXString& iName);
  static bool IsQORDbgQuilloWorkbench(const PLXString& iName);
  static bool IsQORIndustrialWorkbench(const PLXString& iName);
  static bool IsQORMBDWorkbench(const PLXString& iName);
  static bool IsQORMechanicalWorkbench(const PLXString& iName);
  static bool IsQORMotionAnimWorkbench(const PLXString& iName);
  static bool IsQORSketchMotionWorkbench(const PLXString& iName);
  /// One of the six test workbenches.
  static bool IsAQORTestWorkbench(const PLXString& iName);
  /// A workbench of the library's application: the debug, industrial, mechanical, MBD,
  /// motion-animation and sketch-motion workbenches and every test workbench (not the
  /// engineering, AEC and building ones).
  static bool IsAQORWorkbench(const PLXString& iName);

  /// A new component "\<iWorkbench\>_qorproperties" seen as QORIUtWorkbenchProperties, with one
  /// reference for the caller, or null when there is none.
  static QORIUtWorkbenchProperties* GetWorkbenchProperties(const PLXString& iWorkbench);
};
