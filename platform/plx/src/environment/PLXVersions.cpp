#include "PLXVersions.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <sqlite3.h>
#include <unicode/uversion.h>

#include <pugixml.hpp>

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
  const int major = number >= 1000 ? number / 1000 : number / 100;
  const int minor = number >= 1000 ? number % 1000 / 10 : number % 100;
  return std::to_string(major) + "." + std::to_string(minor);
}

std::string CurlVersion() {
  void* library = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_LOCAL);
  if (!library) return "not installed";
  std::string version = "unknown";
  using VersionInfo = curl_version_info_data* (*)(CURLversion);
  if (auto info = reinterpret_cast<VersionInfo>(dlsym(library, "curl_version_info"))) {
    if (const curl_version_info_data* data = info(CURLVERSION_NOW); data && data->version)
      version = data->version;
  }
  dlclose(library);
  return version;
}

}  // namespace

std::vector<PLXLibraryVersion> PLXGetLibraryVersions() {
  return {{"ICU", IcuVersion()},
          {"pugixml", PugixmlVersion()},
          {"SQLite", sqlite3_libversion()},
          {"libcurl", CurlVersion()}};
}
