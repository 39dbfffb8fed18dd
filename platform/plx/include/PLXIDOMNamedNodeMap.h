/// @file
/// The attributes of a DOM element as nodes, in document order, indexed from 0. The map is live:
/// it shows the attributes the element has now. Walking it from index 0 upwards costs constant
/// time per item.
#pragma once

#include "PLXBaseUnknown_var.h"

class PLXIDOMNode_var;
class PLXUnicodeString;

ExportedByPLXPlatform extern const IID IID_PLXIDOMNamedNodeMap;

class ExportedByPLXPlatform PLXIDOMNamedNodeMap : public PLXBaseUnknown {
 public:
  virtual HRESULT GetLength(int& oLength) = 0;
  /// The attribute at iIndex (a PLXIDOMAttr); E_INVALIDARG, output untouched, outside
  /// [0, length).
  virtual HRESULT Item(int iIndex, PLXIDOMNode_var& oNode) = 0;
  /// The attribute named iName (exact match); S_OK with an empty handle when there is none.
  virtual HRESULT GetNamedItem(const PLXUnicodeString& iName, PLXIDOMNode_var& oNode) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByPLXPlatform, PLXIDOMNamedNodeMap);
