/// @file
/// Resolves the external entities of an XML document. The platform's parsers never load an
/// external entity (a document cannot make them read other files or the network), so a
/// resolver given to them is never called; the interface lets callers pass one.
#pragma once

#include "PLXBaseUnknown_var.h"

class PLXISAXInputSource_var;
class PLXUnicodeString;

ExportedByPLXPlatform extern const IID IID_PLXISAXEntityResolver;

class ExportedByPLXPlatform PLXISAXEntityResolver : public PLXBaseUnknown {
 public:
  /// The source to read for the entity with these identifiers; an empty handle lets the parser
  /// decide.
  virtual HRESULT ResolveEntity(const PLXUnicodeString& iPublicId,
                                const PLXUnicodeString& iSystemId,
                                PLXISAXInputSource_var& oSource) = 0;
};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByPLXPlatform, PLXISAXEntityResolver);
