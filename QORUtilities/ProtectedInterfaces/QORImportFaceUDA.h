/// @file
/// The user-defined attribute of one imported face, as the texts the import delivers, with the
/// surface identifier parsed from its field value on first request.
#pragma once

#include <utility>

#include "PLXBaseUnknown.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"

class QORSurfID;

class ExportedByQORUtGeneral QORImportFaceUDA : public PLXBaseUnknown {
 public:
  /// Every text empty, no adjacent-face value, no surface identifier.
  QORImportFaceUDA();
  QORImportFaceUDA(const QORImportFaceUDA&) = delete;
  QORImportFaceUDA& operator=(const QORImportFaceUDA&) = delete;
  /// Deletes the surface identifier if one was made.
  ~QORImportFaceUDA() override;

  /// Every getter returns a copy; every setter stores its text and returns S_OK.
  PLXUnicodeString GetKLOD_PS_Identifier() const { return _translatorIdentifier; }
  HRESULT SetKLOD_PS_Identifier(PLXUnicodeString iText) {
    _translatorIdentifier = std::move(iText);
    return S_OK;
  }
  PLXUnicodeString GetUDA_Name() const { return _name; }
  HRESULT SetUDA_Name(PLXUnicodeString iText) {
    _name = std::move(iText);
    return S_OK;
  }
  PLXUnicodeString GetUDA_ClassType() const { return _classType; }
  HRESULT SetUDA_ClassType(PLXUnicodeString iText) {
    _classType = std::move(iText);
    return S_OK;
  }
  PLXUnicodeString GetUDA_NumberOfOwnerTypes() const { return _numberOfOwnerTypes; }
  HRESULT SetUDA_NumberOfOwnerTypes(PLXUnicodeString iText) {
    _numberOfOwnerTypes = std::move(iText);
    return S_OK;
  }
  PLXUnicodeString GetUDA_NumberOfFieldTypes() const { return _numberOfFieldTypes; }
  HRESULT SetUDA_NumberOfFieldTypes(PLXUnicodeString iText) {
    _numberOfFieldTypes = std::move(iText);
    return S_OK;
  }
  PLXUnicodeString GetUDA_OwnerType() const { return _ownerType; }
  HRESULT SetUDA_OwnerType(PLXUnicodeString iText) {
    _ownerType = std::move(iText);
    return S_OK;
  }
  PLXUnicodeString GetUDA_FieldType() const { return _fieldType; }
  HRESULT SetUDA_FieldType(PLXUnicodeString iText) {
    _fieldType = std::move(iText);
    return S_OK;
  }
  /// The text the face's surface identifier is parsed from. Setting it later does not change an
  /// identifier already made.
  PLXUnicodeString GetUDA_Field_Value() const { return _fieldValue; }
  HRESULT SetUDA_Field_Value(PLXUnicodeString iText) {
    _fieldValue = std::move(iText);
    return S_OK;
  }
  PLXListValPLXUnicodeString GetUDA_AdjFaceFieldValues() const { return _adjacentFaceFieldValues; }
  /// Appends iText to the adjacent-face field values.
  HRESULT AddUDA_AdjFacesFieldValue(PLXUnicodeString iText);
  PLXUnicodeString GetVRK_PersistentTag() const { return _persistentTag; }
  HRESULT SetVRK_PersistentTag(PLXUnicodeString iText) {
    _persistentTag = std::move(iText);
    return S_OK;
  }

  /// S_OK when iOther exists and its name, class type, numbers of owner and field types, owner
  /// type, field type and field value equal this attribute's; otherwise E_FAIL. The translator
  /// identifier, the adjacent-face values and the persistent tag are not compared.
  HRESULT operator==(QORImportFaceUDA* iOther) const;

  /// The surface identifier parsed from the field value: parsed on the first call and kept; the
  /// attribute owns it.
  QORSurfID* GetSurfaceID();
  /// A new identifier parsed from iText; the caller owns it.
  QORSurfID* GetAdjFacesSurfaceID(const PLXUnicodeString& iText) const;

 private:
  PLXUnicodeString _translatorIdentifier;
  PLXUnicodeString _name;
  PLXUnicodeString _classType;
  PLXUnicodeString _numberOfOwnerTypes;
  PLXUnicodeString _numberOfFieldTypes;
  PLXUnicodeString _ownerType;
  PLXUnicodeString _fieldType;
  PLXUnicodeString _fieldValue;
  PLXListValPLXUnicodeString _adjacentFaceFieldValues;
  PLXUnicodeString _persistentTag;
  QORSurfID* _surfID = nullptr;
};
