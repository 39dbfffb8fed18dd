/// @file
/// An attribute of a DOM element seen as a node (type ATTRIBUTE_NODE): its name, its value and
/// the element it stands on. It has no parent, siblings or children. An attribute removed from
/// its element keeps its name and value and has no owner element any more.
#pragma once

#include "PLXIDOMNode.h"

class PLXIDOMElement_var;

ExportedByPLXPlatform extern const IID IID_PLXIDOMAttr;

class ExportedByPLXPlatform PLXIDOMAttr : public PLXIDOMNode {
 public:
  virtual HRESULT GetName(PLXUnicodeString& oName) = 0;
  virtual HRESULT GetValue(PLXUnicodeString& oValue) = 0;
  /// Changes the value, on the element too while the attribute stands on one.
  virtual HRESULT SetValue(const PLXUnicodeString& iValue) = 0;
  /// Empty once the attribute was removed from its element.
  virtual HRESULT GetOwnerElement(PLXIDOMElement_var& oElement) = 0;
  /// Always true: every attribute was written in the document or set by a caller.
  virtual HRESULT GetSpecified(bool& oSpecified) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByPLXPlatform, PLXIDOMAttr);
