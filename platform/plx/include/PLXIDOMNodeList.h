/// @file
/// An ordered list of DOM nodes, indexed from 0. A list holds its nodes, and so their document,
/// alive, and does not change when the tree changes after it was made.
#pragma once

#include "PLXBaseUnknown_var.h"

class PLXIDOMNode_var;

ExportedByPLXPlatform extern const IID IID_PLXIDOMNodeList;

class ExportedByPLXPlatform PLXIDOMNodeList : public PLXBaseUnknown {
 public:
  virtual HRESULT GetLength(int& oLength) = 0;
  /// The node at iIndex; E_INVALIDARG, output untouched, outside [0, length).
  virtual HRESULT Item(int iIndex, PLXIDOMNode_var& oNode) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByPLXPlatform, PLXIDOMNodeList);
