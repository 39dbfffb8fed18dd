/*
 * Hands out the constant workbench names, tests a given name against them, and creates the
 * properties object of a workbench. Getters and tests alike read the one table that Names()
 * supplies, so a name's text is changed in that table alone. The group tests combine the single
 * comparisons, and GetWorkbenchProperties derives a component name from the workbench name it is
 * given.
 */
#include "QORUtWorkbenchServices.h"

#include "PLXDictionary.h"
#include "QORIUtWorkbenchProperties.h"
#include "QORUtWorkbenchNamesModuleState.h"

namespace {

// The names while the library is loaded; the same texts, built here, outside that time.
const QORUtWorkbenchNames& Names() {
  // Current() is null before the module state is built and after it is destroyed, so the pointer
  // is tested on each call and not kept.
  if (const QORUtWorkbenchNames* names = QORUtWorkbenchNamesModuleState::Current()) return *names;
  // Built once, on the first call that needs it, and not deleted, so the reference stays valid for
  // callers that run during process shutdown.
  static const QORUtWorkbenchNames* const fallback = new QORUtWorkbenchNames;
  return *fallback;
}

}  // namespace

// The getters return by value, so a caller's string does not hang on the table, which goes away
// with the module state.
PLXString QORUtWorkbenchServices::GetQORVNTMechanicalEngineeringWorkbenchName() {
  return Names()._vntMechanicalEngineering;
}
PLXString QORUtWorkbenchServices::GetQORAECEngineeringWorkbenchName() {
  return Names()._aecEngineering;
}
PLXString QORUtWorkbenchServices::GetQORBuildingWorkbenchName() { return Names()._building; }
PLXString QORUtWorkbenchServices::GetQORDbgQuilloWorkbenchName() { return Names()._dbgQuillo; }
PLXString QORUtWorkbenchServices::GetQORIndustrialWorkbenchName() { return Names()._industrial; }
PLXString QORUtWorkbenchServices::GetQORMBDWorkbenchName() { return Names()._mbd; }
PLXString QORUtWorkbenchServices::GetQORMechanicalWorkbenchName() { return Names()._mechanical; }
PLXString QORUtWorkbenchServices::GetQORMotionAnimWorkbenchName() { return Names()._motionAnim; }
PLXString QORUtWorkbenchServices::GetQORSketchMotionWorkbenchName() {
  return Names()._sketchMotion;
}
PLXString QORUtWorkbenchServices::GetQORTestDbgQuilloWorkbenchName() {
  return Names()._testDbgQuillo;
}
PLXString QORUtWorkbenchServices::GetQORTestIndustrialWorkbenchName() {
  return Names()._testIndustrial;
}
PLXString QORUtWorkbenchServices::GetQORTestMechanicalWorkbenchName() {
  return Names()._testMechanical;
}
PLXString QORUtWorkbenchServices::GetQORTestMotionAnimWorkbenchName() {
  return Names()._testMotionAnim;
}

bool QORUtWorkbenchServices::IsVNTMEWorkbench(const PLXString& iName) {
  return iName == Names()._vntMechanicalEngineering;
}
bool QORUtWorkbenchServices::IsQORAECEngineeringWorkbench(const PLXString& iName) {
  return iName == Names()._aecEngineering;
}
bool QORUtWorkbenchServices::IsQORBuildingWorkbench(const PLXString& iName) {
  return iName == Names()._building;
}
bool QORUtWorkbenchServices::IsQORDbgQuilloWorkbench(const PLXString& iName) {
  return iName == Names()._dbgQuillo;
}
bool QORUtWorkbenchServices::IsQORIndustrialWorkbench(const PLXString& iName) {
  return iName == Names()._industrial;
}
bool QORUtWorkbenchServices::IsQORMBDWorkbench(const PLXString& iName) {
  return iName == Names()._mbd;
}
bool QORUtWorkbenchServices::IsQORMechanicalWorkbench(const PLXString& iName) {
  return iName == Names()._mechanical;
}
bool QORUtWorkbenchServices::IsQORMotionAnimWorkbench(const PLXString& iName) {
  return iName == Names()._motionAnim;
}
bool QORUtWorkbenchServices::IsQORSketchMotionWorkbench(const PLXString& iName) {
  return iName == Names()._sketchMotion;
}

// Two of these names, "QORTestWorkbench1" and "QORTestWorkbench2", have no getter or single test
// here; this group test is where they count.
bool QORUtWorkbenchServices::IsAQORTestWorkbench(const PLXString& iName) {
  const QORUtWorkbenchNames& names = Names();
  return iName == names._testDbgQuillo || iName == names._testIndustrial ||
         iName == names._testMechanical || iName == names._testMotionAnim ||
         iName == names._testWorkbench1 || iName == names._testWorkbench2;
}

// The mechanical engineering, AEC and building names are not in this list: "QORBuildingWorkbench"
// gives false here although IsQORBuildingWorkbench accepts it. Test names do count.
bool QORUtWorkbenchServices::IsAQORWorkbench(const PLXString& iName) {
  const QORUtWorkbenchNames& names = Names();
  return iName == names._dbgQuillo || iName == names._industrial || iName == names._mechanical ||
         iName == names._mbd || iName == names._motionAnim || IsQORSketchMotionWorkbench(iName) ||
         IsAQORTestWorkbench(iName);
}

// For "QORMBDWorkbench" the component asked for is "QORMBDWorkbench_qorproperties". The caller
// owns the reference returned and must Release it; null means that no such object could be made.
QORIUtWorkbenchProperties* QORUtWorkbenchServices::GetWorkbenchProperties(
    const PLXString& iWorkbench) {
  const PLXString componentName = iWorkbench + "_qorproperties";
  void* created = nullptr;
  const HRESULT result = PLXInstantiateComponent(componentName.CastToCharPtr(),
                                                 IID_QORIUtWorkbenchProperties, &created);
  auto* properties = static_cast<QORIUtWorkbenchProperties*>(created);
  // A pointer set despite a failed result is released, so that its reference does not leak.
  if (FAILED(result)) {
    if (properties) properties->Release();
    return nullptr;
  }
  return properties;
}
