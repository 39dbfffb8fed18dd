/*
 * Collects the library versions as text, asking ICU, SQLite and the HTTP client at run time and
 * working out pugixml's from its header constant.
 */
#include "PLXVersions.h"

#include <sqlite3.h>
#include <unicode/uversion.h>

#include <pugixml.hpp>

#include "PLXHttpClient.h"
#include "PLXString.h"

namespace {

std::string IcuVersion() {
  UVersionInfo version;
  u_getVersion(version);
  char text[U_MAX_VERSION_STRING_LENGTH];
  u_versionToString(version, text);
  return text;
}

std::string PugixmlVersion() {
  // PUGIXML_VERSION is major * 1000 + minor * 10 since 1.10, and major * 100 + minor before.
  const int number = PUGIXML_VERSION;
  // For example, 1140 gives 1140 / 1000 = 1 and 140 / 10 = 14, so "1.14".
  const int major = number >= 1000 ? number / 1000 : number / 100;
  const int minor = number >= 1000 ? number % 1000 / 10 : number % 100;
  return std::to_string(major) + "." + std::to_string(minor);
}

std::string CurlVersion() {
  const PLXString version = PLXHttpClient::GetLibraryVersion();
  // An empty version is how the client's answer shows that libcurl could not be loaded.
  return version.IsEmpty() ? "not installed" : std::string(version.CastToCharPtr());
}

}  // namespace

std::vector<PLXLibraryVersion> PLXGetLibraryVersions() {
  return {{"ICU", IcuVersion()},
          {"pugixml", PugixmlVersion()},
          {"SQLite", sqlite3_libversion()},
          {"libcurl", CurlVersion()}};
}
