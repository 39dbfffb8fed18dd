// What QORUtGeneral does while it is loaded and unloaded: the load-time sequence, in order.
//
// Each step is one member of QORUtGeneralModule, declared at its place below. Constructing the
// member is the step; destroying it undoes the step. Members are built in the order they are
// declared when the library is loaded and destroyed in the reverse order when it is unloaded,
// so the member list is the whole sequence. A step that builds nothing that must go at unload
// (dictionary entries are never withdrawn) is a member with an empty destructor.
//
// Orderings that later steps must keep: the table of saved debug-variable values (3) and the
// registry of debug variables (4) exist before any debug variable is constructed, and every
// debug variable built at load (5, 6, 11, 13) comes after both.
#include "QORUtGeneralModule.h"

#include <iterator>

#include "PLXDictionary.h"
#include "PLXMetaClass.h"
#include "QORAppEnvironmentModuleState.h"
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
#include "QORUtDebugVariableModuleState.h"
#include "QORUtDiagnosticsModuleState.h"
#include "QORUtErrorDataModuleState.h"
#include "QORUtFileProviderRegistration.h"
#include "QORUtRecentlyExportedFilesModuleState.h"
#include "QORUtTriangulatorRegistration.h"
#include "QORUtUserInterruptModuleState.h"
#include "QORUtWorkbenchNamesModuleState.h"
#include "QORUtXMLServicesModuleState.h"

extern "C" int NORBEL_ATELIER_FWK2_INTERNAL_QORUtGeneral() { return 1; }

const char* QORUtGeneralVersion() { return QORUT_VERSION; }

namespace {

// Enters interface I in the dictionary, which builds its meta object on the way, and lets every
// component whose class derives from I answer queries for I's identifier.
template <class I>
void EnterInterface() {
  PLXFillDictionary{I::ClassId(), CLSID_PLXMetaClass, I::MetaObject(), nullptr};
  PLXRegisterInterfaceCast(I::ClassId(), I::ClassName(), &PLXDynamicInterfaceCast<I>);
}

template <class I>
void WithdrawInterfaceCast() {
  PLXUnregisterInterfaceCast(I::ClassId(), &PLXDynamicInterfaceCast<I>);
}

// Enters the interfaces in the order given. The dictionary entries stay when the library is
// unloaded; the query functions, which are this library's code, are withdrawn in reverse order.
template <class... Interfaces>
struct QORUtInterfaceEntries {
  QORUtInterfaceEntries() { (EnterInterface<Interfaces>(), ...); }
  QORUtInterfaceEntries(const QORUtInterfaceEntries&) = delete;
  QORUtInterfaceEntries& operator=(const QORUtInterfaceEntries&) = delete;
  ~QORUtInterfaceEntries() {
    void (*const withdraw[])() = {&WithdrawInterfaceCast<Interfaces>...};
    for (auto step = std::rbegin(withdraw); step != std::rend(withdraw); ++step) (*step)();
  }
};

// A step that only enters something in the dictionary: nothing to undo at unload.
template <void (*Enter)()>
struct QORUtLoadStep {
  QORUtLoadStep() { Enter(); }
};

class QORUtGeneralModule {
 public:
  QORUtGeneralModule() = default;
  QORUtGeneralModule(const QORUtGeneralModule&) = delete;
  QORUtGeneralModule& operator=(const QORUtGeneralModule&) = delete;
  ~QORUtGeneralModule() = default;

 private:
  // 1. The three interfaces of the debugging module.
  QORUtInterfaceEntries<QORIUtAssertHandler, QORIUtDebugDump, QORIUtTraceListener>
      _debuggingInterfaces;

  // 2. Performance log: its tag texts, its file name, and its opening record in the processes
  //    that keep the log.
  QORUtPerformanceLogState _performanceLog;

  // 3. Debug-variable file: the empty table of saved values, the element and attribute names,
  //    then the saved values read from the file in the development stage.
  QORUtDebugVariableFile _debugVariableFile;

  // 4. The empty registry of debug variables.
  QORUtDebugVariableRegistry _debugVariableRegistry;

  // 5. Trace: the line-end text, the empty list of trace listeners and the debug variable
  //    "TRACE_FILE_AND_LINE".
  QORUtTraceState _trace;

  // 6. Timing: the debug variable "Activate FeatureSet Performance".
  QORUtTraceTimeState _timing;

  // 7. The other 28 interfaces, in the alphabetical order of their names.
  QORUtInterfaceEntries<
      QORIAppNotificationHandler, QORIBuildPathExt, QORIComputeServer, QORIDwBlockEntity,
      QORIPartContainer, QORIShapeBodyFactory, QORIUiTaskProgressVisu, QORIUiTaskWithProgress,
      QORIUiTreeLockService, QORIUtAutoSaveController, QORIUtDefaultPlaneProvider,
      QORIUtDimFeatureRef, QORIUtDocumentInformation, QORIUtExpandNodeOnDClick,
      QORIUtFeatureSetTimer, QORIUtFeatureVersionCurrent, QORIUtFileProvider, QORIUtFilterCheck,
      QORIUtFilteredNamedObject, QORIUtGetEditCommand, QORIUtHeaderAvailability,
      QORIUtInteropSettings, QORIUtSelectionFilter, QORIUtStateController, QORIUtStateListener,
      QORIUtToleranceProvider, QORIUtTriangulator, QORIUtWorkbenchProperties>
      _generalInterfaces;

  // 8. The BOA pairs (QORUtCacheFileProvider, QORIUtFileProvider) and
  //    (QORUtDirectoryFileProvider, QORIUtFileProvider), then the creation function of
  //    QORUtDirectoryFileProvider.
  QORUtLoadStep<&QORUtEnterCacheAndDirectoryFileProvidersInDictionary> _fileProviderEntries;

  // 9. The constant texts of the error data, QORUtPathSeparator (";", a constant of its own
  //    source), and the empty static handle of the recently exported files service.
  QORUtErrorDataModuleState _errorDataTexts;
  QORUtRecentlyExportedFilesModuleState _recentlyExportedFilesHandle;

  // 10. The BOA pairs (QORUtServerFileProvider, QORIUtFileProvider), then
  //     (QORUtTriangulatorImpl, QORIUtTriangulator).
  QORUtLoadStep<&QORUtEnterServerFileProviderInDictionary> _serverFileProviderEntry;
  QORUtLoadStep<&QORUtEnterTriangulatorInDictionary> _triangulatorEntry;

  // 11. User interrupt: the debug variables "Boolean Interrupt Time Threshold" and
  //     "Interrupt booleans".
  QORUtUserInterruptModuleState _userInterrupt;

  // 12. The constant workbench identifiers.
  QORUtWorkbenchNamesModuleState _workbenchNames;

  // 13. XML services: the empty document cache and the debug variable
  //     "XMLServices: Disable XML Caching".
  QORUtXMLServicesModuleState _xmlServices;

  // The application environment is created on first use and registers its own exit callback;
  // at unload the callback is withdrawn, as its code goes with the library, and the environment
  // is released.
  QORAppEnvironmentModuleState _appEnvironment;
};

// Built when the library is loaded, destroyed when it is unloaded.
QORUtGeneralModule theModule;

}  // namespace
