/*
 * Keeps the attribute data of an imported face and turns its field texts into QORSurfID objects.
 * The face's own identifier is parsed on first request and cached, while those of adjacent faces
 * are parsed anew on each call.
 */
#include "QORImportFaceUDA.h"

#include <utility>

#include "QORSurfID.h"
#include "QORUtAssert.h"
#include "QORUtReportedSites.h"

namespace {}  // namespace

QORImportFaceUDA::QORImportFaceUDA() = default;

QORImportFaceUDA::~QORImportFaceUDA() {
  delete _surfID;
  _surfID = nullptr;
}

HRESULT QORImportFaceUDA::AddUDA_AdjFacesFieldValue(PLXUnicodeString iText) {
  _adjacentFaceFieldValues.Append(iText);
  return S_OK;
}

// Returns an HRESULT, and S_OK is 0, so test the result with SUCCEEDED and not as a boolean. The
// adjacent face values and the cached identifier are not compared.
HRESULT QORImportFaceUDA::operator==(QORImportFaceUDA* iOther) const {
  if (!iOther) return E_FAIL;
  const bool same = _name == iOther->_name && _classType == iOther->_classType &&
                    _numberOfOwnerTypes == iOther->_numberOfOwnerTypes &&
                    _numberOfFieldTypes == iOther->_numberOfFieldTypes &&
                    _ownerType == iOther->_ownerType && _fieldType == iOther->_fieldType &&
                    _fieldValue == iOther->_fieldValue;
  return same ? S_OK : E_FAIL;
}

// The object keeps ownership and deletes the identifier in its destructor. Once built, it is not
// parsed again if _fieldValue changes.
QORSurfID* QORImportFaceUDA::GetSurfaceID() {
  if (!_surfID) _surfID = new QORSurfID(_fieldValue);
  // The assertion reports the expression under the name the identifier has always had here.
  const QORSurfID* mSurfID = _surfID;
  QORUT_ASSERT_AT(mSurfID->IsValid(), "Invalid Surface ID", QORImportFaceUDASourceFile,
                  QORImportFaceUDASurfaceIDLine);
  return _surfID;
}

// Nothing here keeps the new object, so the caller must delete it.
QORSurfID* QORImportFaceUDA::GetAdjFacesSurfaceID(const PLXUnicodeString& iText) const {
  QORSurfID* pSurfID = new QORSurfID(iText);
  QORUT_ASSERT_AT(pSurfID->IsValid(), "Invalid Surface ID", QORImportFaceUDASourceFile,
                  QORImportFaceUDAAdjFacesSurfaceIDLine);
  return pSurfID;
}
