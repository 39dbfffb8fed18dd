/*
 * Opens repositories of store 1 through the shared Open; the creator makes the very type that the
 * static_cast relies on.
 */
#include "PLXSysPreferenceRepository.h"

PLXSysPreferenceRepository* PLXSysPreferenceRepository::GetPreferenceRepository(const char* iName) {
  return static_cast<PLXSysPreferenceRepository*>(Open(
      1, iName, [](int iStore, std::string iRepository, std::string iPath) -> PLXSysRepository* {
        return new PLXSysPreferenceRepository(iStore, std::move(iRepository), std::move(iPath));
      }));
}
