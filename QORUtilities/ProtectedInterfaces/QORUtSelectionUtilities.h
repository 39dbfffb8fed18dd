/// @file
/// Selection helpers: selection filters created by component name, a picked object seen through
/// the first interface a filter (or a list of interface names) wants.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORIUtSelectionFilter.h"
#include "QORUtGeneralExport.h"

class PLXListValPLXString;
class PLXListValPLXUnicodeString;
class PLXUnicodeString;

class ExportedByQORUtGeneral QORUtSelectionUtilities {
 public:
  QORUtSelectionUtilities() = delete;

  /// A new filter component named iSelectionMask, given iSelectionTexts as its selection masks;
  /// empty when it cannot be created, which raises the assertion except for the filters
  /// "QORDwDrawingEntitySelectionFilter" and "QORDwViewSelectionFilter" (exact names).
  [[nodiscard]] static QORIUtSelectionFilter_var InstantiateFilter(
      const PLXUnicodeString& iSelectionMask, const PLXListValPLXUnicodeString& iSelectionTexts);
  /// The same with one selection text.
  [[nodiscard]] static QORIUtSelectionFilter_var InstantiateFilter(
      const PLXUnicodeString& iSelectionMask, const PLXUnicodeString& iSelectionText);

  /// iObject seen through the first interface iFilter wants that it answers to; empty for an
  /// empty filter, an empty object or no such interface.
  [[nodiscard]] static PLXBaseUnknown_var FilterObject(const QORIUtSelectionFilter_var& iFilter,
                                                       const PLXBaseUnknown_var& iObject);
  /// iObject seen through the first interface of iTypeNames (in list order) that the dictionary
  /// knows and the object answers to; empty for a null object or when there is none. In test
  /// mode (QORAppEnvironment) every name stands for the object itself.
  [[nodiscard]] static PLXBaseUnknown_var GetObjOfType(PLXBaseUnknown* iObject,
                                                       const PLXListValPLXString& iTypeNames);
  /// Whether GetObjOfType gives a non-empty handle.
  [[nodiscard]] static bool IsOfTypeInList(PLXBaseUnknown* iObject,
                                           const PLXListValPLXString& iTypeNames);
};
