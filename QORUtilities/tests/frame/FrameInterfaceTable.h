// The library's 31 interfaces as the frame tests see them: name, identifier in registry form,
// module, and the statics each one offers. Rows are in alphabetical order of the names.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "QORIAppNotificationHandler.h"
#include "QORIBuildPathExt.h"
#include "QORIComputeServer.h"
#include "QORIDwBlockEntity.h"
#include "QORIPartContainer.h"
#include "QORIShapeBodyFactory.h"
#include "QORIUiTaskProgressVisu.h"
#include "QORIUiTaskWithProgress.h"
#include "QORIUiTreeLockService.h"
#include "QORIUtAssertHandler.h"
#include "QORIUtAutoSaveController.h"
#include "QORIUtDebugDump.h"
#include "QORIUtDefaultPlaneProvider.h"
#include "QORIUtDimFeatureRef.h"
#include "QORIUtDocumentInformation.h"
#include "QORIUtExpandNodeOnDClick.h"
#include "QORIUtFeatureSetTimer.h"
#include "QORIUtFeatureVersionCurrent.h"
#include "QORIUtFileProvider.h"
#include "QORIUtFilterCheck.h"
#include "QORIUtFilteredNamedObject.h"
#include "QORIUtGetEditCommand.h"
#include "QORIUtHeaderAvailability.h"
#include "QORIUtInteropSettings.h"
#include "QORIUtSelectionFilter.h"
#include "QORIUtStateController.h"
#include "QORIUtStateListener.h"
#include "QORIUtToleranceProvider.h"
#include "QORIUtTraceListener.h"
#include "QORIUtTriangulator.h"
#include "QORIUtWorkbenchProperties.h"

namespace frame_test {

// Says which of the two groups a row belongs to. Three rows are Debugging and the other 28 are
// General, and ExpectedLoadOrder relies on that division.
enum class Module { Debugging, General };

// Sets texts written out by hand beside addresses taken from the library's own declarations, so a
// test can compare the two. The row is an aggregate filled by position: changing the order of the
// members means changing FRAME_TEST_ROW as well.
struct InterfaceRow {
  // Made from the type's name by the macro, so it cannot drift from the type. The module test
  // finds a row again by comparing this text.
  const char* name;
  // Braces and lower-case digits matter, because the module test puts this text unchanged into the
  // output it expects from the load probe.
  const char* registryForm;
  Module module;
  // Only the address of the library's identifier is kept, so the row holds no second copy of the
  // value.
  const IID* identifier;
  // This and the two members below point to static functions. Filling the table calls none of
  // them; a test calls them through the row when it needs the answer. The pointer types must match
  // exactly, so an interface whose static has another signature does not compile.
  PLXMetaClass* (*metaObject)();
  const GUID& (*classId)();
  const char* (*className)();
};

// Builds a whole row from one type name, which appears as text, as part of the identifier's name
// and as the scope of the statics. For QORIUtDebugDump that gives "QORIUtDebugDump",
// &IID_QORIUtDebugDump and &QORIUtDebugDump::MetaObject, among others. The type must be complete
// here, so its header has to be included above.
#define FRAME_TEST_ROW(Name, RegistryForm, InModule)                                       \
  InterfaceRow {                                                                           \
#Name, RegistryForm, Module::InModule, &IID_##Name, &Name::MetaObject, &Name::ClassId, \
        &Name::ClassName                                                                   \
  }

// Being inline, the table is one object shared by all the test sources that include this header.
// Its size follows from the rows. A new interface needs a row here, its header above and an entry
// in AllInterfaces below, as nothing ties the two lists together.
inline const InterfaceRow kInterfaces[] = {
    FRAME_TEST_ROW(QORIAppNotificationHandler, "{6f3a3d84-476e-4a4c-8acd-471a1ec52a32}", General),
    FRAME_TEST_ROW(QORIBuildPathExt, "{d5fc882f-38f5-47f2-8427-9b2bac70497e}", General),
    FRAME_TEST_ROW(QORIComputeServer, "{0f0d4175-b862-4167-bdad-26c7f1c95a03}", General),
    FRAME_TEST_ROW(QORIDwBlockEntity, "{9578ddc4-b78e-46c1-a43a-5b4a12c3eec4}", General),
    FRAME_TEST_ROW(QORIPartContainer, "{85a77c0d-3209-45be-be33-01854d440a1c}", General),
    FRAME_TEST_ROW(QORIShapeBodyFactory, "{2cfbdf52-8841-4341-8c23-c7e4cf316949}", General),
    FRAME_TEST_ROW(QORIUiTaskProgressVisu, "{e240830e-8f88-428c-80a4-4e181abcdf26}", General),
    FRAME_TEST_ROW(QORIUiTaskWithProgress, "{1d812968-b79e-4ec4-a1bf-eba18146c7c9}", General),
    FRAME_TEST_ROW(QORIUiTreeLockService, "{6d0365f6-3867-4afa-920a-a25d7d72e61e}", General),
    FRAME_TEST_ROW(QORIUtAssertHandler, "{70097a22-ef18-46fd-8722-9d311b7b5720}", Debugging),
    FRAME_TEST_ROW(QORIUtAutoSaveController, "{480481ab-6e30-475f-84bc-29549936816b}", General),
    FRAME_TEST_ROW(QORIUtDebugDump, "{dece57f5-88d7-426e-b1a3-c940ee9f532c}", Debugging),
    FRAME_TEST_ROW(QORIUtDefaultPlaneProvider, "{6c92631f-382c-44b0-992e-ca267736c630}", General),
    FRAME_TEST_ROW(QORIUtDimFeatureRef, "{93a84b71-cd7b-4c55-84b0-8c33aba43429}", General),
    FRAME_TEST_ROW(QORIUtDocumentInformation, "{a2726177-e9a9-41df-af75-8d863e5ae7ef}", General),
    FRAME_TEST_ROW(QORIUtExpandNodeOnDClick, "{60aa4c3b-160c-43d0-9863-db5591d81f7f}", General),
    FRAME_TEST_ROW(QORIUtFeatureSetTimer, "{6cfe43b1-855e-4659-87a4-729cd7fa6bf1}", General),
    FRAME_TEST_ROW(QORIUtFeatureVersionCurrent, "{5a843588-966e-4f16-8ea1-3c3525655ef3}", General),
    FRAME_TEST_ROW(QORIUtFileProvider, "{d493aac1-036f-455a-92f4-49b09d38e7da}", General),
    FRAME_TEST_ROW(QORIUtFilterCheck, "{605e1625-0bc5-45a3-9477-ee462a4ddc60}", General),
    FRAME_TEST_ROW(QORIUtFilteredNamedObject, "{f632d5a5-1dd0-4199-ad8f-423cd2f783cb}", General),
    FRAME_TEST_ROW(QORIUtGetEditCommand, "{0c2e28fa-3d23-43bf-8680-764e2049d310}", General),
    FRAME_TEST_ROW(QORIUtHeaderAvailability, "{efbfa17c-ad99-44a3-8568-99dd2740111f}", General),
    FRAME_TEST_ROW(QORIUtInteropSettings, "{525abbeb-11b9-42a2-8eef-63e036d4d564}", General),
    FRAME_TEST_ROW(QORIUtSelectionFilter, "{f312aa3b-b202-4097-904b-8f123a86c117}", General),
    FRAME_TEST_ROW(QORIUtStateController, "{07efa596-a1fd-4f8e-a7b4-178f07a03354}", General),
    FRAME_TEST_ROW(QORIUtStateListener, "{4ab383f8-5b70-41ca-aeab-73d4ad150538}", General),
    FRAME_TEST_ROW(QORIUtToleranceProvider, "{f57f43aa-17b3-4858-905f-3b51f9c52e6c}", General),
    FRAME_TEST_ROW(QORIUtTraceListener, "{4d0704af-ec1c-4869-90d7-cd6be37c9776}", Debugging),
    FRAME_TEST_ROW(QORIUtTriangulator, "{f53f6d78-472f-4ab8-bc96-4cfd9bffb9f4}", General),
    FRAME_TEST_ROW(QORIUtWorkbenchProperties, "{00b7a30c-1b5c-4c84-979b-f2b86fc5f6d4}", General),
};

#undef FRAME_TEST_ROW

// The order in which loading enters the interfaces: the debugging module's three first, then
// the others in alphabetical order of their names.
inline std::vector<std::string> ExpectedLoadOrder() {
  // These three are written out and not taken from the rows. A further row marked Debugging would
  // therefore be missing from the result until its name is added here.
  std::vector<std::string> order = {"QORIUtAssertHandler", "QORIUtDebugDump",
                                    "QORIUtTraceListener"};
  std::vector<std::string> general;
  for (const InterfaceRow& row : kInterfaces) {
    // Debugging rows are skipped because their names already stand at the front; taking them too
    // would list them twice.
    if (row.module == Module::General) general.emplace_back(row.name);
  }
  // Sorting makes the result independent of the order of the rows. The comparison goes by
  // character code, so capitals come before small letters: QORIUtFilterCheck stands before
  // QORIUtFilteredNamedObject.
  std::sort(general.begin(), general.end());
  // The 28 sorted names follow the three, which gives 31, one for each row of the table.
  order.insert(order.end(), general.begin(), general.end());
  return order;
}

// Every interface type, for checks made at compile time or per type.
template <class... Interfaces>
struct InterfaceList {};
using AllInterfaces = InterfaceList<
    QORIAppNotificationHandler, QORIBuildPathExt, QORIComputeServer, QORIDwBlockEntity,
    QORIPartContainer, QORIShapeBodyFactory, QORIUiTaskProgressVisu, QORIUiTaskWithProgress,
    QORIUiTreeLockService, QORIUtAssertHandler, QORIUtAutoSaveController, QORIUtDebugDump,
    QORIUtDefaultPlaneProvider, QORIUtDimFeatureRef, QORIUtDocumentInformation,
    QORIUtExpandNodeOnDClick, QORIUtFeatureSetTimer, QORIUtFeatureVersionCurrent,
    QORIUtFileProvider, QORIUtFilterCheck, QORIUtFilteredNamedObject, QORIUtGetEditCommand,
    QORIUtHeaderAvailability, QORIUtInteropSettings, QORIUtSelectionFilter, QORIUtStateController,
    QORIUtStateListener, QORIUtToleranceProvider, QORIUtTraceListener, QORIUtTriangulator,
    QORIUtWorkbenchProperties>;

}  // namespace frame_test
