// The DOM implementation component of the platform's XML services. Internal to the platform.
#pragma once

class PLXBaseUnknown;

namespace plx_xml {

// A new DOM implementation with one reference for the caller, or null when out of memory.
PLXBaseUnknown* NewImplementation();

}  // namespace plx_xml
