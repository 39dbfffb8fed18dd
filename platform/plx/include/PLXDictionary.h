/// @file
/// The platform's dictionary: interface entries, BOA (class, interface) pairs with their
/// factories, creation functions by name, and creation of components by name.
#pragma once

#include <string>
#include <vector>

#include "PLXBaseUnknown.h"
#include "PLXMetaClass.h"

using PLXCreationFunction = PLXBaseUnknown* (*)();
using PLXBOAFactory = IUnknown* (*)(PLXBaseUnknown*, PLXBaseUnknown*);
using PLXCreateItselfFunction = PLXBaseUnknown* (*)();

/// Enters an interface or class in the dictionary. The arguments follow the platform's entry
/// record; iIID, iClassName and iMetaObject are what the dictionary keeps and answers by.
ExportedByPLXPlatform void AddDictionary(const GUID* iIID, const GUID* iCLSID,
                                         const char* iClassName, const char* iFunctionName,
                                         void* iFunction, PLXMetaClass* iMetaObject, void* iData1,
                                         void* iData2, int iFlag1, int iFlag2, int iFlag3,
                                         void* iData3);

/// The meta object of the implementation class iClassName, created on the first call and found
/// again on later ones. Its identifier is derived from the class name.
ExportedByPLXPlatform PLXMetaClass* fct_RetrieveMetaObject(
    const char* iClassName, ENUMTypeOfClass iTypeOfClass, PLXMetaClass* iBase,
    const char* iSecondClassName, const char* iFrameworkName, std::size_t iInstanceSize);

/// The implementation object iImplementation seen as the interface iIID (no reference added), or
/// null when it does not offer the interface.
ExportedByPLXPlatform IUnknown* ToCreateBOA(PLXBaseUnknown* iImplementation, PLXBaseUnknown* iOuter,
                                            PLXMetaClass* iClassMeta, const GUID& iIID,
                                            PLXCreateItselfFunction iCreate);

/// Constructing one of these enters something in the dictionary at load time.
class ExportedByPLXPlatform PLXFillDictionary {
 public:
  /// An interface entry: (identifier, CLSID_PLXMetaClass, meta object, null). An interface whose
  /// meta object already entered itself is not entered twice.
  PLXFillDictionary(const GUID& iIID, const GUID& iCLSID, void* iMetaObject, void* iData);
  /// A BOA entry: (class meta object, interface meta object, factory, null, 1).
  PLXFillDictionary(PLXMetaClass* iClassMeta, PLXMetaClass* iInterfaceMeta, void* iFactory,
                    void* iData, int iFlag);

  /// Registers the function that creates the component named iClassName; nonzero on success.
  static char RegisterFunctionCreation(const char* iClassName, PLXCreationFunction iFunction);
  /// Withdraws a creation function again (so that tests stay independent).
  static void UnregisterFunctionCreation(const char* iClassName);
};

/// Creates the component named iClassName and queries it for iIID. On success *oObject holds the
/// answer with one reference (the creation reference is given back) and S_OK is returned;
/// otherwise *oObject is null and the result is negative.
ExportedByPLXPlatform HRESULT PLXInstantiateComponent(const char* iClassName, const GUID& iIID,
                                                      void** oObject);

/// iObject as the class or interface named iClassName when it is a kind of it, else null.
ExportedByPLXPlatform PLXBaseUnknown* PLXSysDynamicCast(PLXBaseUnknown* iObject,
                                                        const char* iClassName);

/// The identifier entered in the dictionary for the interface named iInterfaceName: S_OK with
/// oIID set, or E_FAIL with oIID unchanged when no interface of that name was entered (or the
/// name is null).
ExportedByPLXPlatform HRESULT QueryDicoIIDNameByName(const char* iInterfaceName, IID& oIID);

/// Functions run at process exit. Lower order values run first; among equal ones, the function
/// registered last runs first. A plain function has the order value 0; an ordered one is given
/// its own order value as argument and returns 0. Registering a function twice runs it twice.
/// A function withdrawn before its turn, even while other exit functions run, is not run.
using PLXExitFunction = void (*)();
using PLXOrderedExitFunction = int (*)(int);
ExportedByPLXPlatform void PLXCallOnExit(PLXExitFunction iFunction);
ExportedByPLXPlatform void PLXCallOnExit(PLXOrderedExitFunction iFunction, int iOrder);
/// Withdraws every registration of iFunction that has not run yet: a module that is unloaded
/// withdraws its functions so that nothing runs in code that is gone.
ExportedByPLXPlatform void PLXWithdrawCallOnExit(PLXOrderedExitFunction iFunction);
ExportedByPLXPlatform void PLXWithdrawCallOnExit(PLXExitFunction iFunction);
/// Number of exit functions registered and not yet run, for tests.
ExportedByPLXPlatform int PLXCountCallsOnExit();

/// What the dictionary holds, in the order entries arrived: for tests and `qorut info`.
enum class PLXDictionaryEntryKind { Interface, BOA, CreationFunction };
struct PLXDictionaryEntry {
  PLXDictionaryEntryKind kind;
  std::string name;  ///< interface name; "Class/Interface" for a BOA pair; class name
  GUID identifier;   ///< interface identifier; for a BOA pair the interface's
  PLXMetaClass* metaObject;
};
ExportedByPLXPlatform std::vector<PLXDictionaryEntry> PLXGetDictionaryEntries();
/// The interface meta object entered for iIID, or null.
ExportedByPLXPlatform PLXMetaClass* PLXFindInterfaceMetaObject(const GUID& iIID);
/// Number of AddDictionary calls received for iIID.
ExportedByPLXPlatform int PLXCountDictionaryCalls(const GUID& iIID);
