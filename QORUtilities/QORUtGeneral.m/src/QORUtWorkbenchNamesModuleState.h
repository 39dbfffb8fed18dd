// The constant workbench names, built when the library is loaded and freed when it is unloaded.
// Internal to the library.
#pragma once

#include "PLXString.h"

struct QORUtWorkbenchNames {
  PLXString _vntMechanicalEngineering{"VNTMechanicalEngineerWkb"};
  PLXString _aecEngineering{"QORAECEngineeringWkb"};
  PLXString _building{"QORBuildingWorkbench"};
  PLXString _dbgQuillo{"QORDbgQuilloWorkbench"};
  PLXString _industrial{"QORIndustrialWorkbench"};
  PLXString _mbd{"QORMBDWorkbench"};
  PLXString _mechanical{"QORMechanicalWorkbench"};
  PLXString _motionAnim{"QORMotionAnimWorkbench"};
  PLXString _sketchMotion{"VNTSketchMotionWkb"};
  PLXString _testDbgQuillo{"QORTestDbgQuilloWorkbench"};
  PLXString _testIndustrial{"QORTestIndustrialWorkbench"};
  PLXString _testMechanical{"QORTestMechanicalWorkbench"};
  PLXString _testMotionAnim{"QORTestMotionAnimWorkbench"};
  PLXString _testWorkbench1{"QORTestWorkbench1"};
  PLXString _testWorkbench2{"QORTestWorkbench2"};
};

// Building it builds the names and makes them current; destroying it frees them.
class QORUtWorkbenchNamesModuleState {
 public:
  QORUtWorkbenchNamesModuleState() { mCurrent = &_names; }
  QORUtWorkbenchNamesModuleState(const QORUtWorkbenchNamesModuleState&) = delete;
  QORUtWorkbenchNamesModuleState& operator=(const QORUtWorkbenchNamesModuleState&) = delete;
  ~QORUtWorkbenchNamesModuleState() {
    if (mCurrent == &_names) mCurrent = nullptr;
  }

  // The names while the library is loaded, else null.
  [[nodiscard]] static const QORUtWorkbenchNames* Current() noexcept { return mCurrent; }

 private:
  static inline const QORUtWorkbenchNames* mCurrent = nullptr;

  QORUtWorkbenchNames _names;
};
