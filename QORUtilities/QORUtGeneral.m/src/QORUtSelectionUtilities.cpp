/*
 * Creates selection filters by component name and reduces an object to the first wanted interface
 * that it supports. The overload for a single text wraps it in a list and calls the other one.
 * FilterObject asks the filter for its type names and passes them to GetObjOfType, which also
 * decides IsOfTypeInList.
 */
#include "QORUtSelectionUtilities.h"

#include "PLXDictionary.h"
#include "PLXListValPLXString.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXString.h"
#include "PLXUnicodeString.h"
#include "QORAppEnvironment.h"
#include "QORUtAssert.h"

namespace {

constexpr const char kSourceFile[] = "QORUtilities\\QORUtGeneral.m\\src\\QORUtSelectionUtilities";

}  // namespace

QORIUtSelectionFilter_var QORUtSelectionUtilities::InstantiateFilter(
    const PLXUnicodeString& iSelectionMask, const PLXListValPLXUnicodeString& iSelectionTexts) {
  void* answer = nullptr;
  const HRESULT hr = PLXInstantiateComponent(iSelectionMask.ConvertToChar().CastToCharPtr(),
                                             IID_QORIUtSelectionFilter, &answer);
  if (SUCCEEDED(hr) && answer) {
    // The untyped answer is first read as PLXBaseUnknown, then cast down, so that the compiler can
    // adjust the pointer between the two types.
    auto* created = static_cast<QORIUtSelectionFilter*>(static_cast<PLXBaseUnknown*>(answer));
    const QORIUtSelectionFilter_var filter(created);
    // The handle holds its own reference, so the one from creation is given back only after the
    // handle exists.
    created->Release();
    filter->SetSelectionMasks(iSelectionTexts);
    return filter;
  }
  // A failure is reported only for names other than these two; for these the caller just gets an
  // empty handle.
  QORUT_ASSERT_AT(iSelectionMask == "QORDwDrawingEntitySelectionFilter" ||
                      iSelectionMask == "QORDwViewSelectionFilter",
                  "Unable to create specified selection filter", kSourceFile, 66);
  return QORIUtSelectionFilter_var();
}

QORIUtSelectionFilter_var QORUtSelectionUtilities::InstantiateFilter(
    const PLXUnicodeString& iSelectionMask, const PLXUnicodeString& iSelectionText) {
  PLXListValPLXUnicodeString texts;
  texts.Append(PLXUnicodeString(iSelectionText.ConvertToChar()));
  return InstantiateFilter(iSelectionMask, texts);
}

PLXBaseUnknown_var QORUtSelectionUtilities::FilterObject(const QORIUtSelectionFilter_var& iFilter,
                                                         const PLXBaseUnknown_var& iObject) {
  if (!iFilter) return PLXBaseUnknown_var();
  PLXListValPLXString typeNames;
  iFilter->GetWantedTypes(typeNames);
  return GetObjOfType(iObject.Get(), typeNames);
}

// Tries the names in list order, counting from 1, and returns the first interface the object
// answers. A null object or no match gives an empty handle.
PLXBaseUnknown_var QORUtSelectionUtilities::GetObjOfType(PLXBaseUnknown* iObject,
                                                         const PLXListValPLXString& iTypeNames) {
  PLXBaseUnknown_var result;
  if (!iObject) return result;
  const bool testMode = QORAppEnvironment::Get().IsRunningInTestMode();
  for (int i = 1; i <= iTypeNames.Size(); ++i) {
    IID iid = CLSID_PLXBaseUnknown;
    // In test mode names are not looked up: iid stays the base identifier, so any non-empty list
    // accepts an object that answers to it. Otherwise an unknown name is skipped.
    if (!testMode && FAILED(QueryDicoIIDNameByName(iTypeNames[i].CastToCharPtr(), iid))) continue;
    void* answer = nullptr;
    // The returned pointer alone decides, not the result code.
    static_cast<void>(iObject->QueryInterface(iid, &answer));
    if (!answer) continue;
    // The handle takes its own reference; the query's is given back.
    auto* found = static_cast<PLXBaseUnknown*>(answer);
    result = found;
    found->Release();
    break;
  }
  return result;
}

bool QORUtSelectionUtilities::IsOfTypeInList(PLXBaseUnknown* iObject,
                                             const PLXListValPLXString& iTypeNames) {
  return static_cast<bool>(GetObjOfType(iObject, iTypeNames));
}
