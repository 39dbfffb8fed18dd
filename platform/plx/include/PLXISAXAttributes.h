/// @file
/// The attributes of one element as a SAX reader reports them to StartElement, in document
/// order, indexed from 0. Valid only during that call.
#pragma once

#include "PLXBaseUnknown_var.h"

class PLXUnicodeString;

ExportedByPLXPlatform extern const IID IID_PLXISAXAttributes;

class ExportedByPLXPlatform PLXISAXAttributes : public PLXBaseUnknown {
 public:
  virtual HRESULT GetLength(int& oLength) = 0;
  /// The name (with its prefix, if any) of attribute iIndex; E_INVALIDARG, output untouched,
  /// outside [0, length).
  virtual HRESULT GetQName(int iIndex, PLXUnicodeString& oName) = 0;
  /// The value of attribute iIndex; E_INVALIDARG, output untouched, outside [0, length).
  virtual HRESULT GetValue(int iIndex, PLXUnicodeString& oValue) = 0;
  /// The value of the attribute named iName (exact match); S_FALSE, output untouched, when
  /// there is none.
  virtual HRESULT GetValueByQName(const PLXUnicodeString& iName, PLXUnicodeString& oValue) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByPLXPlatform, PLXISAXAttributes);
