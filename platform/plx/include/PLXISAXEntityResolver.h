// Resolves the external entities of an XML document. The platform's parsers never load an
// external entity (a document cannot make them read other files or the network), so a
// resolver given to them is never called; the interface lets callers pass one.
#pragma once

#include "PLXBaseUnknown_var.h"

ExportedByPLXPlatform extern const IID IID_PLXISAXEntityResolver;

class ExportedByPLXPlatform PLXISAXEntityResolver : public PLXBaseUnknown {};

PLX_DECLARE_INTERFACE_HANDLE(ExportedByPLXPlatform, PLXISAXEntityResolver);
