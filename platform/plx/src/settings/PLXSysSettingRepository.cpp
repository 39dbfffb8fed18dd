/*
 * Opens repositories of store 0 through the shared Open; the creator makes the very type that the
 * static_cast relies on.
 */
#include "PLXSysSettingRepository.h"

PLXSysSettingRepository* PLXSysSettingRepository::GetRepository(const char* iName, int /*iFlags*/) {
  return static_cast<PLXSysSettingRepository*>(Open(
      0, iName, [](int iStore, std::string iRepository, std::string iPath) -> PLXSysRepository* {
        return new PLXSysSettingRepository(iStore, std::move(iRepository), std::move(iPath));
      }));
}
